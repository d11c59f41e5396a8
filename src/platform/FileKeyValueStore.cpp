// File-backed settings: JSON object of key -> int, loaded once, rewritten through
// temp file + fsync + rename + folder fsync on every change. POSIX calls are used
// directly because std::filesystem and iostreams cannot fsync.
#include "platform/FileKeyValueStore.hpp"

#include "platform/AssetRead.hpp"
#include "platform/JsonText.hpp"
#include "platform/Printable.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <utility>

#include <charconv>
#include <csignal>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxSetAsideCopies = 1000;
constexpr int kTemporaryNameAttempts = 16;

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Returns 0 or -1 with errno set; a second call is a no-op.
    int close() {
        if (fd_ < 0) return 0;
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Accepts only an object whose every value is an integer that fits an int.
bool parseEntries(const std::string& text, MemoryKeyValueStore::Entries& entries, std::string& problem) {
    nlohmann::json json;
    if (!parseJsonText(text, json, problem)) {
        problem = "is not valid JSON (" + problem + ")";
        return false;
    }
    if (!json.is_object()) {
        problem = "is not a JSON object";
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const auto& value = it.value();
        bool fits = false;
        if (value.is_number_unsigned())
            fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
        else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            fits = number >= INT_MIN && number <= INT_MAX;
        }
        if (!fits) {
            problem = "has a value that is not an int under key \"" + it.key() + "\"";
            return false;
        }
        entries.insert_or_assign(it.key(), static_cast<int>(value.get<std::int64_t>()));
    }
    return true;
}

std::string serialize(const MemoryKeyValueStore::Entries& entries) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : entries) object[key] = value;
    // Replace rather than throw on a key that is not UTF-8: the other keys still save.
    return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Renames without replacing an existing target, atomically where the system offers it.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

// Makes a finished rename durable; filesystems that cannot sync folders are let be.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    FileDescriptor dir(fd);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) return false;
    return true;
}

fs::path folderOf(const fs::path& file) {
    const fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return {};
}

std::string temporaryPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

} // namespace

FileKeyValueStore::FileKeyValueStore(fs::path file, ErrorReporter reportError)
    : file_(std::move(file)), reportError_(std::move(reportError)) {
    try {
        load();
        removeStrayTemporaries();
    } catch (const std::exception& error) {
        report("Settings file " + file_.string() + " could not be loaded (" + error.what() + "); using defaults");
    }
}

fs::path FileKeyValueStore::defaultPath(std::string_view gameName) {
    fs::path base;
    // Relative values are invalid by the XDG base-directory rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute())
        base = xdg;
    else
        base = homeFolder() / ".local" / "share";
    return base / fs::path(std::string(gameName)) / "prefs.json";
}

int FileKeyValueStore::getInt(std::string_view key, int defaultValue) const {
    return values_.getInt(key, defaultValue);
}

bool FileKeyValueStore::hasKey(std::string_view key) const { return values_.hasKey(key); }

void FileKeyValueStore::setInt(std::string_view key, int value) {
    if (!unsaved_ && values_.hasKey(key) && values_.getInt(key, 0) == value) return;
    try {
        values_.setInt(key, value);
        changed_.insert_or_assign(std::string(key), value);
        std::erase(removed_, key);
        save();
    } catch (const std::exception& error) {
        unsaved_ = true;
        if (!saveFailureReported_) {
            saveFailureReported_ = true;
            report("Settings could not be saved (" + std::string(error.what()) + ")");
        }
    }
}

void FileKeyValueStore::load() {
    AssetText read = readAsset(file_.string(), kMaxSettingsBytes);
    if (read.status == AssetReadStatus::Missing) return;
    std::string problem = std::move(read.problem);
    if (read.status == AssetReadStatus::NotRegular) {
        // A folder or a device node is not ours to move or replace (think /dev/null as root).
        fileMustStayUntouched_ = true;
        unsaved_ = true;
        saveFailureReported_ = true;
        report("Settings file " + file_.string() + " " + problem +
               "; using defaults and keeping changes in memory only");
        return;
    }
    if (read.status == AssetReadStatus::Read) {
        MemoryKeyValueStore::Entries entries;
        if (parseEntries(read.text, entries, problem)) {
            values_.replaceAll(std::move(entries));
            return;
        }
    }
    fs::path keptAs;
    const bool keptAside = setAside(keptAs);
    const int setAsideError = errno;
    if (keptAside) {
        report("Settings file " + file_.string() + " " + problem + "; moved it to " + keptAs.string() +
               " and using defaults");
        return;
    }
    // Saving now would destroy the only copy of whatever the file holds.
    fileMustStayUntouched_ = true;
    unsaved_ = true;
    saveFailureReported_ = true;
    report("Settings file " + file_.string() + " " + problem + " and could not be moved aside (" +
           errnoText(setAsideError) + "); using defaults and keeping changes in memory only");
}

void FileKeyValueStore::removeStrayTemporaries() const {
    // A crash between creating and renaming a temporary leaves it behind; it is never read.
    // Temporaries are named after their writer's process: another running instance's are in
    // use and stay.
    const std::string prefix = temporaryPrefix(file_);
    std::error_code error;
    fs::directory_iterator entry(folderOf(file_), error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code ignored;
        if (!name.starts_with(prefix) || !entry->is_regular_file(ignored)) continue;
        const std::string rest = name.substr(prefix.size());
        long long writer = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), writer);
        const bool named =
            ec == std::errc() && end != rest.data() + rest.size() && *end == '-' && writer > 0 && writer <= INT_MAX;
        const bool writerGone =
            named && writer != ::getpid() && ::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH;
        if (writerGone) fs::remove(entry->path(), ignored);
    }
}

bool FileKeyValueStore::setAside(fs::path& keptAs) const {
    for (int copy = 1; copy <= kMaxSetAsideCopies; ++copy) {
        keptAs = file_;
        keptAs += ".corrupt-" + std::to_string(copy);
        if (renameNoReplace(file_, keptAs) == 0) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

int FileKeyValueStore::removeIf(const std::function<bool(std::string_view)>& matches) {
    MemoryKeyValueStore::Entries kept;
    int removed = 0;
    for (const auto& [key, value] : values_.entries()) {
        if (matches(key)) {
            ++removed;
            removed_.push_back(key);
            changed_.erase(key);
        } else
            kept.emplace(key, value);
    }
    if (removed == 0) return 0;
    values_.replaceAll(std::move(kept));
    save();
    return removed;
}

void FileKeyValueStore::save() {
    if (fileMustStayUntouched_) return;
    std::string failure;
    if (writeAtomically(failure)) {
        unsaved_ = false;
        saveFailureReported_ = false;
        return;
    }
    unsaved_ = true;
    if (saveFailureReported_) return;
    saveFailureReported_ = true;
    report("Settings could not be saved to " + file_.string() + " (" + failure + "); keeping them in memory");
}

bool FileKeyValueStore::writeAtomically(std::string& failure) {
    const fs::path folder = folderOf(file_);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        failure = "cannot create folder " + folder.string() + ": " + error.message();
        return false;
    }

    // Other instances may share the file: under the lock, re-read it and change only the keys
    // this instance set, so neither undoes the other's saves. The folder is the lock (the file
    // is replaced by each save, and a lock file would be one more thing left behind).
    const int lockFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    FileDescriptor lock(lockFd);
    if (lockFd >= 0)
        while (::flock(lockFd, LOCK_EX) != 0 && errno == EINTR) {}
    MemoryKeyValueStore::Entries merged;
    AssetText current = readAsset(file_.string(), kMaxSettingsBytes);
    if (current.status == AssetReadStatus::NotRegular) {
        failure = "the settings path " + current.problem;
        return false;
    }
    if (current.status == AssetReadStatus::Read) {
        std::string problem;
        if (!parseEntries(current.text, merged, problem)) {
            // Spoiled since we loaded it: keep that copy too, as at load.
            merged.clear();
            fs::path keptAs;
            if (!setAside(keptAs)) {
                failure = "the settings file " + problem + " and cannot be moved aside";
                return false;
            }
            report("Settings file " + file_.string() + " " + problem + "; moved it to " + keptAs.string());
        }
    }
    for (const auto& [key, value] : changed_) merged.insert_or_assign(key, value);
    // A removal is a change too: without this the re-read would bring the keys back.
    for (const std::string& key : removed_) merged.erase(key);

    const std::string text = serialize(merged);
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
        temporary =
            folder / (temporaryPrefix(file_) + std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter_++));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        failure = "cannot create a temporary file: " + errnoText(errno);
        return false;
    }

    FileDescriptor output(fd);
    const auto abandon = [&](const char* step) {
        const int cause = errno;
        output.close();
        ::unlink(temporary.c_str());
        failure = std::string(step) + ": " + errnoText(cause);
        return false;
    };
    if (!writeAll(fd, text)) return abandon("cannot write the temporary file");
    if (::fsync(fd) != 0) return abandon("cannot flush the temporary file");
    if (output.close() != 0) return abandon("cannot close the temporary file");
    if (::rename(temporary.c_str(), file_.c_str()) != 0) return abandon("cannot replace the settings file");
    changed_.clear();
    removed_.clear();
    if (!syncFolder(folder)) {
        failure = "written, but cannot sync folder " + folder.string() + ": " + errnoText(errno);
        return false;
    }
    return true;
}

void FileKeyValueStore::report(const std::string& message) const {
    if (reportError_) reportError_(printable(message));
}

} // namespace eng
