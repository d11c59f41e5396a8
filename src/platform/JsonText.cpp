// A bracket count ahead of the parser: cheap, iterative, and it sees strings as strings.
#include "platform/JsonText.hpp"

#include "platform/JsonTreeReader.hpp"

namespace eng {

namespace {
bool nestsTooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// nlohmann's text without its "[json.exception.parse_error.101] " prefix.
std::string jsonErrorText(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (what.starts_with("[json.exception.")) {
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    }
    return what;
}
} // namespace

bool parseJsonText(const std::string& text, nlohmann::json& out, std::string& problem) {
    if (nestsTooDeep(text)) {
        problem = "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Out-of-range numbers (1e999) come as out_of_range, not parse_error.
        problem = "malformed JSON: " + jsonErrorText(e);
        return false;
    }
    return true;
}

bool parseJsonTree(const std::string& text, JsonTree& out, std::string& problem) {
    if (JsonTreeReader::read(text, kMaxJsonDepth, out)) return true;
    // Bad text, or text the fast reader leaves to the general one.
    nlohmann::json document;
    if (!parseJsonText(text, document, problem)) return false;
    out = JsonTree::of(document);
    return true;
}

} // namespace eng
