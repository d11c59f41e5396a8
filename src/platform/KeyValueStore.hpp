// Persistent integer settings as the game sees them: read with a default, write.
// MemoryKeyValueStore keeps them in a map; tests use it, and so does any build
// that has nowhere to save.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    /// The value stored under key, or defaultValue when there is none.
    virtual int getInt(std::string_view key, int defaultValue) const = 0;
    /// Stores value under key, replacing any earlier value.
    virtual void setInt(std::string_view key, int value) = 0;
    /// True once a value has been stored (or loaded) under key.
    virtual bool hasKey(std::string_view key) const = 0;
};

class MemoryKeyValueStore final : public KeyValueStore {
public:
    using Entries = std::map<std::string, int, std::less<>>;

    int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;

    /// Every stored entry, in key order.
    const Entries& entries() const { return entries_; }
    /// Replaces all entries at once (used when loading a saved set).
    void replaceAll(Entries entries) { entries_ = std::move(entries); }

private:
    Entries entries_;
};

} // namespace eng
