// Integer settings kept in a small JSON file in the user's data folder.
// Every change rewrites the file atomically, so a crash or power loss leaves the
// old file or the new one, never half of either; bad files are set aside, not lost.
#pragma once

#include "platform/KeyValueStore.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FileKeyValueStore final : public KeyValueStore {
public:
    using ErrorReporter = std::function<void(const std::string&)>;

    /// Loads file if present; problems go to reportError, never to the caller as exceptions.
    FileKeyValueStore(std::filesystem::path file, ErrorReporter reportError);
    FileKeyValueStore(const FileKeyValueStore&) = delete;
    FileKeyValueStore& operator=(const FileKeyValueStore&) = delete;

    /// $XDG_DATA_HOME/<game>/prefs.json, else $HOME/.local/share/<game>/prefs.json.
    static std::filesystem::path defaultPath(std::string_view gameName);

    int getInt(std::string_view key, int defaultValue) const override;
    /// Stores the value and saves the file; if saving fails the value still reads back.
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;

    /// Removes every entry whose key matches and saves once; returns how many went.
    int removeIf(const std::function<bool(std::string_view)>& matches);

    /// The file this store saves to.
    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void removeStrayTemporaries() const;
    bool setAside(std::filesystem::path& keptAs) const;
    void save();
    bool writeAtomically(std::string& failure);
    void report(const std::string& message) const;

    std::filesystem::path file_;
    ErrorReporter reportError_;
    MemoryKeyValueStore values_;
    MemoryKeyValueStore::Entries changed_; // set by this instance and not yet in the file
    std::vector<std::string> removed_;     // removed by this instance and maybe still in the file
    unsigned long temporaryCounter_ = 0;
    bool unsaved_ = false;               // memory holds values the file lacks
    bool saveFailureReported_ = false;   // one report per run of failed saves
    bool fileMustStayUntouched_ = false; // a bad file we could not set aside
};

} // namespace eng
