// The key-value store of the browser build, kept in localStorage so the reached level survives
// a reload and a closed tab. Where localStorage throws (private browsing) the values live in
// memory and the page is told once.
#pragma once
#include <map>
#include <string>

#include "platform/KeyValueStore.hpp"

namespace app {

class LocalStorageStore final : public eng::KeyValueStore {
public:
    explicit LocalStorageStore(std::string prefix) : prefix_(std::move(prefix)) {}
    int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;

private:
    void warnOnce() const;
    std::string prefix_;
    mutable std::map<std::string, int, std::less<>> memory_;
    mutable bool warned_ = false;
};

} // namespace app
