// The headless runner as a user runs it: log lines on standard output, the same output on
// every run, a JSON state dump, and exit status 2 with one message for bad options or data.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The shell gets this path unquoted through run(), so it must hold no spaces or shell characters.
const std::string kExample = std::string(RUNNER_SOURCE_DIR) + "/tests/data/runner-example";
// Compared byte for byte with the runner's standard output, so the two spaces after the closing
// bracket count. Clock2 is the object that goes away in the example; the dump test finds just
// Clock left.
const std::string kExtraLine = "EXTRA : Clock2 (TimeManager)  SCRIPT DETECTED RELATED GAME OBJ DESTROYED";

// A file that cannot be opened gives an empty string, not an error, so a caller that needs the
// file to exist has to check the run's status or parse the text.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Status -1 means that no normal exit was seen; it matches neither the 0 nor the 2 that the tests
// expect.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Gives each test its own scratch folder. The process id and the test's name are both in the
// folder name, so tests running at once in separate processes do not overwrite each other's
// captured output.
struct Runner : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
            ("runner-cli-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The command goes through the shell, which does the redirections and also reads the quotes in
    // args: a case such as --input '' hands the runner an empty argument. Each call overwrites the
    // same out and err files, so both are read into the result before returning. Input comes from
    // /dev/null, so the runner can't sit waiting on a terminal.
    Outcome run(const std::string& args) {
        std::string cmd = std::string(RUNNER_BINARY) + " " + args + " >" + (dir / "out").string() + " 2>" +
            (dir / "err").string() + " </dev/null";
        int raw = std::system(cmd.c_str());
        Outcome r;
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and WEXITSTATUS turns it back into 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readFile(dir / "out");
        r.err = readFile(dir / "err");
        return r;
    }
    // A scenes folder with one scene of this text.
    std::string folderWith(const std::string& sceneText) {
        // A second call in the same test reuses the folder and truncates both files, so a loop
        // over scene texts sees just the latest one. The unnamed streams close at the end of their
        // statements, so the files are complete before the runner starts.
        fs::path scenes = dir / "scenes";
        fs::create_directories(scenes);
        std::ofstream(scenes / "build.json") << R"({"scenes": ["only.json"]})";
        std::ofstream(scenes / "only.json") << sceneText;
        return scenes.string();
    }
    // Counts newline characters, so a last line without its newline is not counted.
    static int lineCount(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }
};

TEST_F(Runner, PlaysTheExampleAndPrintsItsLogLines) {
    Outcome r = run("--headless --scenes " + kExample + " --frames 30");
    EXPECT_EQ(r.status, 0) << r.err;
    // Equality, not a search: the line must come exactly once, with nothing else printed over the
    // 30 frames.
    EXPECT_EQ(r.out, kExtraLine + "\n");
    EXPECT_EQ(r.err, "runner: seed 0\n"); // the seed, so the run can be replayed
}

TEST_F(Runner, SameInputsGiveTheSameOutputByteForByte) {
    std::ofstream(dir / "input.txt") << "0 down 540 960\n5 move 600 960\n10 up\n12 dt 0.05\n";
    const std::string args =
        "--headless --scenes " + kExample + " --frames 40 --seed 7 --input " + (dir / "input.txt").string();
    // The two runs differ just in the dump's path. Separate files are needed, since a shared one
    // would leave the second dump compared with itself.
    Outcome first = run(args + " --dump " + (dir / "a.json").string());
    Outcome second = run(args + " --dump " + (dir / "b.json").string());
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(readFile(dir / "a.json"), readFile(dir / "b.json"));
}

TEST_F(Runner, DumpHoldsTheLoadedScenesWithTheirFields) {
    Outcome r = run("--headless --scenes " + kExample + " --frames 10 --dump " + (dir / "state.json").string());
    ASSERT_EQ(r.status, 0) << r.err;
    auto state = nlohmann::json::parse(readFile(dir / "state.json"));
    EXPECT_EQ(state["activeScene"], 0);
    EXPECT_EQ(state["time"]["frames"], 10);
    // Comparing the printed text checks the float's shortest form: 0.02 held as a float and
    // widened to double would print as 0.019999999552965164. The check on slowMotionTimeScale
    // below does the same for 0.2.
    EXPECT_EQ(state["time"]["fixedDeltaTime"].dump(), "0.02");
    // Sizes are asserted before indexing because operator[] on a non-const json array adds nulls
    // past the end instead of failing.
    ASSERT_EQ(state["scenes"].size(), 1u);
    auto& objects = state["scenes"][0]["objects"];
    ASSERT_EQ(objects.size(), 1u); // the duplicate destroyed itself
    EXPECT_EQ(objects[0]["name"], "Clock");
    auto& clock = objects[0]["components"][0];
    EXPECT_EQ(clock["class"], "TimeManager");
    EXPECT_EQ(clock["slowMotionTimeScale"].dump(), "0.2");
    EXPECT_EQ(clock["startTimeScale"], 1.0); // saved by its start
}

TEST_F(Runner, EditModeLoadsWithoutPlaying) {
    // This is the same folder that prints kExtraLine when played, so the empty output shows that
    // play was skipped although frames were asked for. The seed line still appears.
    Outcome r = run("--headless --edit --scenes " + kExample + " --frames 5");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ""); // nothing was created, so no singleton complained
    EXPECT_EQ(r.err, "runner: seed 0\n");
}

TEST_F(Runner, HelpDocumentsTheOptions) {
    Outcome r = run("--help");
    EXPECT_EQ(r.status, 0);
    // Looks for each name anywhere in the help text; the streamed option tells which one is absent
    // when a check fails.
    for (const char* option :
         {"--scenes", "--frames", "--dt", "--input", "--screen", "--prefs", "--seed", "--dump", "--edit"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST_F(Runner, BadOptionsExitWithTwoAndOneMessage) {
    std::ofstream(dir / "bad-input.txt") << "0 down 1 2\n1 wiggle\n";
    const std::pair<std::string, std::string> cases[] = {
        {"--frames ten", "runner: --frames needs a whole number >= 0\n"},
        {"--frames", "runner: --frames needs a whole number >= 0\n"},
        {"--dt -1", "runner: --dt needs seconds >= 0\n"},
        {"--dt nan", "runner: --dt needs seconds >= 0\n"},
        {"--screen 1080", "runner: --screen needs WxH from 1 to 16384 pixels, e.g. 1080x1920\n"},
        {"--seed -3", "runner: --seed needs a whole number\n"},
        {"--fly", "runner: unknown option --fly (see --help)\n"},
        {"--scenes " + (dir / "nowhere").string(),
         "runner: " + (dir / "nowhere").string() + "/build.json: cannot be read\n"},
        {"--input " + (dir / "bad-input.txt").string(),
         "runner: " + (dir / "bad-input.txt").string() + ": line 2: unknown event \"wiggle\"\n"},
    };
    for (auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        // The case's arguments come last, so in the "nowhere" case the second --scenes replaces
        // the example folder. In the others the example is valid, which leaves the tested option
        // as the one thing wrong.
        Outcome r = run("--headless --scenes " + kExample + " " + args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, message);
        // The example prints a line when it plays, so empty output shows the refusal came before
        // play.
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Runner, BadSceneDataExitsWithTwoAndOneMessage) {
    // Three stages of refusal: the class name, the type of a field, and the component's own range
    // check. The last case leaves slowMotionTimeScale out, so its default has to lie outside 0.01
    // to 1 for the message to appear.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"class": "NoSuchThing"}]}]})",
         R"(A: unknown class "NoSuchThing")"},
        {R"({"objects": [{"name": "A", "components": [{"class": "TimeManager", "slowMotionTimeScale": "slow"}]}]})",
         "A: TimeManager.slowMotionTimeScale: expected a number, found a string"},
        {R"({"objects": [{"name": "A", "components": [{"class": "TimeManager"}]}]})",
         "A: TimeManager: slowMotionTimeScale must be from 0.01 to 1"},
    };
    for (auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        std::string scenes = folderWith(text);
        Outcome r = run("--headless --frames 3 --scenes " + scenes);
        EXPECT_EQ(r.status, 2);
        // Scene errors start with the file's path and carry no "runner: " prefix, unlike the
        // option errors above.
        EXPECT_EQ(r.err, scenes + "/only.json: " + message + "\n");
        EXPECT_EQ(lineCount(r.err), 1);
        EXPECT_EQ(r.out, "");
    }
    std::string scenes = folderWith("{\"objects\": [\n");
    Outcome r = run("--headless --frames 3 --scenes " + scenes);
    EXPECT_EQ(r.status, 2);
    // rfind with position 0 is a starts-with test. Whatever the JSON library adds after the line
    // number is left open, and lineCount then checks that it stays on one line.
    EXPECT_EQ(r.err.rfind(scenes + "/only.json: malformed JSON: parse error at line 2", 0), 0u) << r.err;
    EXPECT_EQ(lineCount(r.err), 1);
}

} // namespace

namespace {

// Files, options and script lines that once crashed, hung, ate memory or played garbage; each
// now stops the runner with exit status 2 and one line (control bytes shown escaped).
TEST_F(Runner, HostileFilesOptionsAndScriptLinesGiveOneEscapedLine) {
    const std::string d = dir.string();
    // Makes build.json itself a folder, so the path exists but is not a regular file.
    fs::create_directories(dir / "dir-list" / "build.json");
    fs::create_directories(dir / "zero");
    // /dev/zero never ends, so reading it to the end would never finish; it has to be refused by
    // its kind.
    std::ofstream(dir / "zero" / "build.json") << R"({"scenes": ["/dev/zero"]})";
    fs::create_directories(dir / "huge");
    std::ofstream(dir / "huge" / "build.json") << R"({"scenes": ["big.json"]})";
    // resize_file needs an existing file. The comma expression first creates it through a
    // temporary stream, then yields the path. The size is 200 MiB, far over the 4 MiB limit for
    // scenes.
    fs::resize_file((std::ofstream(dir / "huge" / "big.json"), dir / "huge" / "big.json"), 200u << 20); // sparse
    std::ofstream(dir / "long-script.txt").close();
    // One byte over 16 MiB, the smallest size that the limit must refuse.
    fs::resize_file(dir / "long-script.txt", (16u << 20) + 1);
    // Opening a fifo for reading normally blocks until a writer appears, and none ever does here.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Writes a script and returns its path. It is called while the table below is being built, so
    // the scripts exist before the first run.
    const auto script = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    // A leading \r is this table's own mark for a message expected without the "runner: " prefix.
    // 1e-45 is above zero but below 1, so a test for positive sizes would not stop it. In
    // escape.txt the event ends at the space, so the bytes after it are not in the message. In
    // utf8.txt the valid two-byte letter stays as it is, while the lone \xff is shown escaped.
    const std::pair<std::string, std::string> cases[] = {
        {"--scenes " + d + "/dir-list", d + "/dir-list/build.json: is not a regular file"},
        // A scene's load reports through the engine's error line, without the runner's prefix.
        {"--scenes " + d + "/zero", "\r/dev/zero: scene file is not a regular file"},
        {"--scenes " + d + "/huge", "\r" + d + "/huge/big.json: scene file is larger than 4 MiB"},
        {"--input " + d + "/fifo", d + "/fifo: is not a regular file"},
        {"--input " + d, d + ": is not a regular file"},
        {"--input " + d + "/long-script.txt", d + "/long-script.txt: is larger than 16 MiB"},
        {"--scenes ''", "--scenes needs a folder"},
        {"--input ''", "--input needs a file"},
        {"--screen 1e-45x1920", "--screen needs WxH from 1 to 16384 pixels, e.g. 1080x1920"},
        {"--screen 20000x1920", "--screen needs WxH from 1 to 16384 pixels, e.g. 1080x1920"},
        {"--input " + script("drag.txt", "0 down 1 1\n1 move 3.4e38 -3.4e38\n"),
         d + "/drag.txt: line 2: move position is outside -100000..100000 pixels"},
        {"--input " + script("screen.txt", "0 screen 1e-45 1920\n"),
         d + "/screen.txt: line 1: screen size is outside 1..16384 pixels"},
        {"--input " + script("escape.txt", "0 \x1b]0;owned\x07 \xc2\x9b\n"),
         d + "/escape.txt: line 1: unknown event \"\\x1b]0;owned\\x07\""},
        {"--input " + script("utf8.txt", "0 sprung\xc3\xbc\xff\n"),
         d + "/utf8.txt: line 1: unknown event \"sprung\xc3\xbc\\xff\""},
    };
    for (auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        Outcome r = run("--headless --frames 3 --scenes " + kExample + " " + args);
        EXPECT_EQ(r.status, 2);
        // Strips the \r mark or adds the prefix, then demands the whole of standard error, so a
        // second line would fail too.
        EXPECT_EQ(r.err, (message[0] == '\r' ? message.substr(1) : "runner: " + message) + "\n");
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
