// The parsed form of the scene files loaded lately, so a retry or a return to a level builds
// its objects without parsing the file again. A kept form is used only while the file still
// reads as the same text: an edited file is parsed anew.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/JsonTree.hpp"

namespace eng {

// A level's parsed form takes about three times its text: a few files cover a retry, the start
// scene and the main scene of a layout that keeps one loaded.
constexpr std::size_t kKeptParsedScenes = 3;

class ParsedScenes {
public:
    // The parsed form of text, read from file: the kept one when file last read the same, else
    // parsed now and kept. Null, with problem set to one line, when the text is not valid JSON.
    std::shared_ptr<const JsonTree> parse(const std::string& file, std::string text, std::string& problem);

private:
    struct Entry {
        std::string file;
        std::string text;
        std::shared_ptr<const JsonTree> data;
    };
    std::vector<Entry> entries_; // the most recently used last
};

} // namespace eng
