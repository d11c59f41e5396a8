// Settings stores: values persist across instances and processes, crash leftovers
// and bad files never turn into the store's content, and a folder we cannot write
// degrades to memory with a single report. Each test works in its own temp folder.
#include "platform/KeyValueStore.hpp"
#include "platform/FileKeyValueStore.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using eng::FileKeyValueStore;

// A new empty folder that lasts as long as the object. Declare it before the stores that use it,
// so that it is removed after they are gone.
class TempFolder {
public:
    TempFolder() {
        // Counts the folders made by this process, since some tests make one per loop turn under
        // the same test name.
        static int made = 0;
        // Null outside a running test, so a TempFolder cannot be a global or static object.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
            ("kvstore-" + std::to_string(::getpid()) + "-" + test->name() + "-" + std::to_string(made++));
        // An earlier run that crashed may have left a folder under the same process id; its files
        // would spoil the checks that list a folder.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Collects the lines a store reports, so that tests can count them. One log may serve several
// stores in turn.
struct ReportLog {
    std::vector<std::string> lines;
    FileKeyValueStore::ErrorReporter reporter() {
        // The callback holds a pointer to this log, so the log must outlive the store and stay
        // where it is. The tests declare it before the store for that reason.
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

// Sets or unsets an environment variable for one scope.
class EnvVarOverride {
public:
    EnvVarOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may stop being valid when
        // the variable is changed below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVarOverride() {
        // An empty old_ means the variable was not set, which differs from set to an empty text;
        // each is put back as it was.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvVarOverride(const EnvVarOverride&) = delete;
    EnvVarOverride& operator=(const EnvVarOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// Replaces what the file held. The stream closes on return, so a store opened next sees the full
// content.
void writeFile(const fs::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary);
    out << content;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Reads byte by byte without skipping blanks, so zero bytes and broken text compare exactly.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A folder is listed in no set order. Sorted names can be compared as one list, so an
    // unexpected extra file fails a test too.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(MemoryKeyValueStore, ReadsDefaultUntilWrittenThenLatestValue) {
    eng::MemoryKeyValueStore store;
    EXPECT_FALSE(store.hasKey("kacincilevel"));
    EXPECT_EQ(store.getInt("kacincilevel", 5), 5);
    store.setInt("kacincilevel", 0);
    store.setInt("kacincilevel", 2);
    EXPECT_TRUE(store.hasKey("kacincilevel"));
    EXPECT_EQ(store.getInt("kacincilevel", 5), 2);
    // The start of a stored key is not that key.
    EXPECT_FALSE(store.hasKey("kacinci"));
}

// Saves through one store, then reads through a second one, a child process and a last one. No
// value can come from a store's own memory except where the store itself has just written it.
TEST(FileKeyValueStore, WriteSurvivesNewInstanceAndNewProcess) {
    TempFolder dir;
    // None of the folders below dir exist yet; the first save has to make them.
    const fs::path file = dir.path() / "nested" / "Runner" / "prefs.json";
    ReportLog log;
    {
        FileKeyValueStore store(file, log.reporter());
        EXPECT_FALSE(fs::exists(file)) << "opening alone must not create the file";
        store.setInt("kacincilevel", 3);
        store.setInt("kacincilevel", 4);
        // Both ends of the int range must survive the way through text.
        store.setInt("lowest", INT_MIN);
        store.setInt("highest", INT_MAX);
    }
    {
        FileKeyValueStore store(file, log.reporter());
        EXPECT_EQ(store.getInt("kacincilevel", 0), 4);
        EXPECT_EQ(store.getInt("lowest", 0), INT_MIN);
        EXPECT_EQ(store.getInt("highest", 0), INT_MAX);
    }

    // The child has a copy of this process, test objects included. It reports through its exit
    // code, as its own test results would never reach the parent, and it leaves by _exit, which
    // runs no destructors: dir would otherwise delete the folder the parent still needs. It also
    // means that setInt itself must have written the file, without help from the store's
    // destructor.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        bool quiet = true;
        FileKeyValueStore store(file, [&](const std::string&) { quiet = false; });
        store.setInt("playerLoopCount", 7);
        ::_exit(quiet && store.getInt("kacincilevel", 0) == 4 ? 0 : 1);
    }
    int status = 0;
    // The child must be finished before its value is read back; its exit code is 0 only if it saw
    // the parent's 4 and had nothing to report.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    FileKeyValueStore store(file, log.reporter());
    EXPECT_EQ(store.getInt("playerLoopCount", 0), 7);
    EXPECT_EQ(store.getInt("kacincilevel", 0), 4);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"prefs.json"})
        << "no temporary file may be left behind";
}

// Values are first written to a temporary named after the process and a counter, and reach the
// real file by a rename. What a crash leaves under such a name must not be read as the settings,
// even when it is complete.
TEST(FileKeyValueStore, CrashLeftoversNeverReplaceSavedValues) {
    TempFolder dir;
    const fs::path file = dir.path() / "prefs.json";
    ReportLog log;
    // The store lives for this one statement, so the file is already saved when it is read on the
    // next line.
    FileKeyValueStore(file, log.reporter()).setInt("kacincilevel", 2);
    const std::string saved = readFile(file);

    // A partial temporary and a complete one that was never renamed.
    writeFile(dir.path() / "prefs.json.tmp-99999-0", "{\"kacincilevel\": 9");
    writeFile(dir.path() / "prefs.json.tmp-99999-1", "{\"kacincilevel\": 9}");
    FileKeyValueStore store(file, log.reporter());
    EXPECT_EQ(store.getInt("kacincilevel", 0), 2);
    EXPECT_EQ(readFile(file), saved);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"prefs.json"}) << "leftover temporaries are cleaned up";

    // A leftover that happens to carry the name this process would pick next.
    const fs::path clash = dir.path() / ("prefs.json.tmp-" + std::to_string(::getpid()) + "-0");
    writeFile(clash, "{\"kacincilevel\": 9}");
    // The store was opened before the clashing file appeared, so the clean-up at opening cannot
    // have removed it; the save itself has to cope with the taken name.
    store.setInt("kacincilevel", 5);
    EXPECT_EQ(FileKeyValueStore(file, log.reporter()).getInt("kacincilevel", 0), 5);
    EXPECT_TRUE(log.lines.empty());
}

TEST(FileKeyValueStore, BadFileIsSetAsideReportedOnceAndGivesDefaults) {
    // Valid JSON is not enough: the file must be an object whose values are whole numbers that fit
    // an int. 2147483648 and -2147483649 are one past each end, and 1e3 is refused for its form
    // although its value is whole. The text with a zero byte needs its length of 6 given, or it
    // would end at that byte. The brackets would exhaust the stack of a reader that recurses
    // without a limit.
    const std::string badFiles[] = {
        "",
        "not json",
        "{\"kacincilevel\": 3",
        "[1, 2]",
        "42",
        "{\"kacincilevel\": \"3\"}",
        "{\"kacincilevel\": 3.5}",
        "{\"kacincilevel\": 1e3}",
        "{\"kacincilevel\": 1e999}",
        "{\"kacincilevel\": 2147483648}",
        "{\"kacincilevel\": -2147483649}",
        "{\"kacincilevel\": 18446744073709551616}",
        "{\"kacincilevel\": true}",
        "{\"kacincilevel\": null}",
        "{\"playerLoopCount\": 1, \"kacincilevel\": {}}",
        "{\"\xff\": 1}",
        std::string("\0\xff{\"a\"", 6),
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& content : badFiles) {
        SCOPED_TRACE("content: " + content.substr(0, 60));
        TempFolder dir;
        const fs::path file = dir.path() / "prefs.json";
        writeFile(file, content);
        ReportLog log;
        FileKeyValueStore store(file, log.reporter());
        EXPECT_EQ(store.getInt("kacincilevel", -1), -1);
        // One bad value makes the whole file bad: playerLoopCount is fine in one of the texts, yet
        // it must not be taken over.
        EXPECT_FALSE(store.hasKey("playerLoopCount"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(file.string()), std::string::npos) << log.lines[0];
        EXPECT_FALSE(fs::exists(file));
        // The bad file is renamed, not rewritten, in effect: its bytes must be found unchanged
        // under the new name.
        EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt-1"), content);

        // With the bad file out of the way the path is free, so saving works as normal and gives
        // no second report.
        store.setInt("kacincilevel", 2);
        EXPECT_EQ(FileKeyValueStore(file, log.reporter()).getInt("kacincilevel", -1), 2);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt-1"), content);
    }
}

// The number at the end of the name goes up until a free one is found: corrupt-1 is taken, so the
// new copy becomes corrupt-2.
TEST(FileKeyValueStore, SettingAsideNeverOverwritesAnEarlierCopy) {
    TempFolder dir;
    const fs::path file = dir.path() / "prefs.json";
    writeFile(dir.path() / "prefs.json.corrupt-1", "older");
    writeFile(file, "newer");
    ReportLog log;
    FileKeyValueStore store(file, log.reporter());
    EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt-1"), "older");
    EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt-2"), "newer");
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(FileKeyValueStore, BadFileThatCannotBeSetAsideIsLeftUntouched) {
    TempFolder dir;
    const fs::path file = dir.path() / "prefs.json";
    // Takes the names corrupt-1 to corrupt-1000, which leaves the store no name to move the bad
    // file to.
    for (int copy = 1; copy <= 1000; ++copy) writeFile(dir.path() / ("prefs.json.corrupt-" + std::to_string(copy)), "");
    writeFile(file, "{\"kacincilevel\": oops}");
    ReportLog log;
    FileKeyValueStore store(file, log.reporter());
    // Saving now would overwrite the bad file, so both values stay in memory, and neither save
    // adds a report to the one made at opening.
    store.setInt("kacincilevel", 4);
    store.setInt("playerLoopCount", 1);
    EXPECT_EQ(store.getInt("kacincilevel", 0), 4);
    EXPECT_EQ(readFile(file), "{\"kacincilevel\": oops}") << "the only copy must survive";
    EXPECT_EQ(log.lines.size(), 1u);
}

// A folder, a FIFO and a device at the path must each be reported once and left in place, while
// the store goes on in memory.
TEST(FileKeyValueStore, NonRegularFileAtThePathIsNeverMovedNorReplaced) {
    // Run as root, moving /dev/null aside and writing a file in its place would break the system.
    enum class Kind { Folder, Fifo, Device };
    for (const Kind kind : {Kind::Folder, Kind::Fifo, Kind::Device}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TempFolder dir;
        fs::path file = dir.path() / "prefs.json";
        if (kind == Kind::Folder)
            fs::create_directory(file);
        else if (kind == Kind::Fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            file = "/dev/null";
        ReportLog log;
        // Opening a FIFO for reading normally waits until someone writes to it. The store must
        // look at the file's type first, or this line would hang.
        FileKeyValueStore store(file, log.reporter());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("is not a regular file"), std::string::npos) << log.lines[0];
        store.setInt("kacincilevel", 3);
        EXPECT_EQ(store.getInt("kacincilevel", 0), 3) << "kept in memory";
        EXPECT_EQ(log.lines.size(), 1u);
        // The device is outside the temp folder, so its type is checked directly: it must still be
        // a character device, not a file put in its place.
        if (kind == Kind::Device) {
            struct stat info {};
            ASSERT_EQ(::stat("/dev/null", &info), 0);
            EXPECT_TRUE(S_ISCHR(info.st_mode));
        } else {
            EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"prefs.json"}) << "nothing moved or written";
            EXPECT_FALSE(fs::is_regular_file(file));
        }
    }
}

// Four processes save 40 times each to one file. A store that wrote back only what it read at
// opening would drop the keys the others saved meanwhile.
TEST(FileKeyValueStore, InstancesSharingOneFileKeepEverySave) {
    // Each process sets its own keys many times while the others do the same; a save that
    // reported no failure must be in the file at the end, whoever wrote last.
    TempFolder dir;
    const fs::path file = dir.path() / "prefs.json";
    constexpr int kWriters = 4, kSaves = 40;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        // The child leaves by _exit inside this turn of the loop, so it never goes on to start
        // writers of its own, and dir is not deleted under the others.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            bool quiet = true;
            FileKeyValueStore store(file, [&](const std::string&) { quiet = false; });
            for (int i = 1; i <= kSaves; ++i) store.setInt("writer" + std::to_string(w), i);
            ::_exit(quiet ? 0 : 1);
        }
        children.push_back(child);
    }
    // All writers must have ended before the file is read, or a value below 40 would prove
    // nothing.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer reported a failed save";
    }
    ReportLog log;
    FileKeyValueStore store(file, log.reporter());
    // Each writer counts from 1 to 40 under its own key, so 40 under all four keys means that no
    // last save was lost.
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(store.getInt("writer" + std::to_string(w), 0), kSaves) << w;
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"prefs.json"}) << "no temporary left behind";
}

TEST(FileKeyValueStore, StartingRemovesOnlyTemporariesOfWritersThatAreGone) {
    TempFolder dir;
    const fs::path file = dir.path() / "prefs.json";
    // A child that ends at once supplies a process id that is no longer in use.
    const pid_t gone = ::fork();
    ASSERT_NE(gone, -1);
    if (gone == 0) ::_exit(0);
    // Needed before the store opens: until it is waited for, an ended child still holds its
    // process id and can look alive.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    // The parent process is running and is not this one, so its temporary may belong to a save in
    // progress and must stay.
    const std::string alive = "prefs.json.tmp-" + std::to_string(::getppid()) + "-0";
    const std::string stale = "prefs.json.tmp-" + std::to_string(gone) + "-0";
    // No process id follows the prefix, so nothing shows that a store wrote it; it stays as well.
    const std::string foreign = "prefs.json.tmp-notes";
    for (const auto& name : {alive, stale, foreign}) writeFile(dir.path() / name, "{}");
    ReportLog log;
    FileKeyValueStore store(file, log.reporter());
    auto expected = std::vector<std::string>{alive, foreign};
    // Sorted because namesIn returns its names sorted.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir.path()), expected);
}

TEST(FileKeyValueStore, UnwritableFolderReportsOnceAndKeepsValuesInMemory) {
    TempFolder dir;
    // A regular file in place of a parent folder makes creating the path fail even for root, whom
    // folder permissions would not stop.
    const fs::path blocker = dir.path() / "blocker";
    writeFile(blocker, "a regular file where a folder should be");
    const fs::path file = blocker / "Runner" / "prefs.json";
    ReportLog log;
    FileKeyValueStore store(file, log.reporter());
    EXPECT_TRUE(log.lines.empty()) << "a missing file is no error";

    store.setInt("kacincilevel", 1);
    store.setInt("playerLoopCount", 2);
    store.setInt("kacincilevel", 3);
    // Three saves failed, but only the first is reported.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(store.getInt("kacincilevel", 0), 3);
    EXPECT_EQ(store.getInt("playerLoopCount", 0), 2);

    // Once the folder can be made, even an unchanged write saves everything held.
    fs::remove(blocker);
    // The value is already 3 in memory. A store that skipped unchanged values would write nothing
    // here, and the values held since the failure would never reach the file.
    store.setInt("kacincilevel", 3);
    FileKeyValueStore reopened(file, log.reporter());
    EXPECT_EQ(reopened.getInt("kacincilevel", 0), 3);
    // This key was not set again, so the save wrote everything in memory and not just the key
    // passed in.
    EXPECT_EQ(reopened.getInt("playerLoopCount", 0), 2);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(FileKeyValueStore, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        // No value removes the variable, while an empty text sets it to nothing; the two are
        // separate cases below.
        std::optional<std::string> xdgDataHome;
        std::string home;
        fs::path expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path. Unset, empty or relative, it gives
    // way to .local/share under HOME.
    const Case cases[] = {
        {"/data/xdg", "/home/ana", "/data/xdg/Runner/prefs.json"},
        {std::nullopt, "/home/ana", "/home/ana/.local/share/Runner/prefs.json"},
        {"", "/home/ana", "/home/ana/.local/share/Runner/prefs.json"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/Runner/prefs.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgDataHome.value_or("(unset)"));
        // Both overrides end with this turn of the loop, so each case starts from the real
        // environment and later tests see it unchanged.
        EnvVarOverride xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvVarOverride home("HOME", c.home);
        EXPECT_EQ(FileKeyValueStore::defaultPath("Runner"), c.expected);
    }
}

} // namespace
