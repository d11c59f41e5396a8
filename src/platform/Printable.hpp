// Error messages quote names and text from files and command lines; bytes a terminal would act
// on (control characters, escape sequences, broken UTF-8) are shown escaped instead.
#pragma once
#include <string>
#include <string_view>

namespace eng {

// text with every control byte, C1 control and byte of invalid UTF-8 written as \xNN; a
// backslash stays a backslash. Printable ASCII and valid UTF-8 pass unchanged.
std::string printable(std::string_view text);

} // namespace eng
