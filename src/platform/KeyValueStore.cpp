// In-memory key-value store: a sorted map with string_view lookup, so reads
// allocate nothing.
#include "platform/KeyValueStore.hpp"

namespace eng {

int MemoryKeyValueStore::getInt(std::string_view key, int defaultValue) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? defaultValue : found->second;
}

void MemoryKeyValueStore::setInt(std::string_view key, int value) {
    const auto found = entries_.find(key);
    if (found != entries_.end())
        found->second = value;
    else
        entries_.emplace(std::string(key), value);
}

bool MemoryKeyValueStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

} // namespace eng
