// Runs the headless runner on one fuzz case in its own folder and judges the outcome: a crash,
// a sanitizer report, a hang past the time limit, memory past the cap, more than one line on
// standard error, or a NaN or infinity in the state dump fails the case.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fuzz {

struct Case {
    std::string name;                         // "scene-level3-17": what was mutated, and the index
    std::map<std::string, std::string> files; // file name in the case folder -> content
    std::vector<std::string> args;            // runner arguments; "{dir}" is the case folder
};

struct Limits {
    double seconds = 30.0;
    long memoryMegabytes = 2048;
};

struct Outcome {
    std::string failure;  // "" when the case passed, else why it failed (one line)
    bool refused = false; // the runner stopped with its one message (exit status 2)
};
Outcome runCase(const std::string& runner, const Case& c, const std::filesystem::path& folder, const Limits& limits);

// Writes the case's files and an "args" file (one argument a line) into folder.
void writeCase(const Case& c, const std::filesystem::path& folder);
// Reads a case written by writeCase; false when folder holds none.
bool readCase(const std::filesystem::path& folder, Case& c);

} // namespace fuzz
