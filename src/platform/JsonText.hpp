// Parses the game's JSON files (scenes, build lists, settings) with one set of limits, so every
// malformed file gives one message and none can crash or exhaust the stack.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/JsonTree.hpp"

namespace eng {

// Deeper nesting is refused before parsing: copying, comparing, building and dumping JSON
// values recurse, and the shipped files nest 14 levels.
constexpr int kMaxJsonDepth = 128;

// Parses text into out. On failure returns false with problem set to one line, e.g.
// "malformed JSON: number overflow parsing '1e999'" or "nests deeper than 128 levels".
bool parseJsonText(const std::string& text, nlohmann::json& out, std::string& problem);

// The same for a scene file, into the tree that scene building reads: the same values and the
// same messages as parseJsonText, in a fraction of its time for the game's own files.
bool parseJsonTree(const std::string& text, JsonTree& out, std::string& problem);

} // namespace eng
