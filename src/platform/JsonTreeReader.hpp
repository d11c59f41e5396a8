// The fast way from a scene file's text to its tree. It reads what the game writes and ships
// (plain ASCII JSON) and declines anything where its answer might differ from the general JSON
// reader's, which then decides: the result is the same values either way, and every message
// about bad text comes from one reader.
#pragma once
#include <string_view>

#include "platform/JsonTree.hpp"

namespace eng {

class JsonTreeReader {
public:
    // True with out set when text is valid JSON this reader is sure of. False (out unspecified)
    // when the text is not valid JSON, nests deeper than maxDepth, or holds a character beyond
    // ASCII, a \u escape, a number out of a double's range or a name given twice in one object:
    // the general reader settles those.
    static bool read(std::string_view text, int maxDepth, JsonTree& out);
};

} // namespace eng
