// Parses the game's JSON files (scenes, build lists, settings) with one set of limits, so every
// malformed file gives one message and none can crash or exhaust the stack.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// Deeper nesting is refused before parsing: copying, comparing, building and dumping JSON
// values recurse, and the shipped files nest 14 levels.
constexpr int kMaxJsonDepth = 128;

// Parses text into out. On failure returns false with problem set to one line, e.g.
// "malformed JSON: number overflow parsing '1e999'" or "nests deeper than 128 levels".
bool parseJsonText(const std::string& text, nlohmann::json& out, std::string& problem);

// nlohmann's text without its "[json.exception.parse_error.101] " prefix.
std::string jsonErrorText(const nlohmann::json::exception& e);

} // namespace eng
