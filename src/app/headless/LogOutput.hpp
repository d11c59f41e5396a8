// The headless runner's output: the game log is written through a large buffer (it is most of
// the run's output), and that buffer is flushed before every error line and when the process
// ends, normally, by abort, by a fatal signal or by a sanitizer's report, so whoever reads the
// log (a fuzzer, a failing test) sees its tail next to the error.
#pragma once
#include <string_view>

namespace app {

// Call once at the start of main, before anything is written.
void bufferLogOutput();

// An error line on standard error, after what the log has so far.
void writeErrorLine(std::string_view line);

} // namespace app
