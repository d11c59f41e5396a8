// Reads a whole file into a string, as the play-through tests do with the shipped levels and
// proof scripts (a missing file reads as empty).
#pragma once
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace testing_support
