/*
 * Finds a file's parsed JSON by name in a short list ordered by use: a hit with unchanged text
 * moves to the back, while a miss parses and may push out the front entry.
 */
#include "platform/ParsedScenes.hpp"

#include <algorithm>

#include "platform/JsonText.hpp"

namespace eng {

std::shared_ptr<const JsonTree> ParsedScenes::parse(const std::string& file, std::string text, std::string& problem) {
    auto kept = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file == file; });
    if (kept != entries_.end()) {
        Entry entry = std::move(*kept);
        // Taken out even when the text differs, so a file has at most one entry and a failed parse
        // leaves it none.
        entries_.erase(kept);
        if (entry.text == text) {
            auto data = entry.data;
            entries_.push_back(std::move(entry));
            return data;
        }
    }
    auto data = std::make_shared<JsonTree>();
    if (!parseJsonTree(text, *data, problem)) return nullptr;
    if (entries_.size() >= kKeptParsedScenes) entries_.erase(entries_.begin());
    entries_.push_back({file, std::move(text), data});
    return data;
}

} // namespace eng
