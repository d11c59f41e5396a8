// The runner's fuzzer: mutated copies of the shipped scenes, input scripts and settings files,
// each played by the headless runner in its own process. The same seed and case count give the
// same cases on every machine (the test command's form); --seconds runs on for a while and
// --save keeps each failing case as a regression case, replayed first on every later run.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Mutate.hpp"
#include "RunCase.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The defaults quoted here are set separately, in main and in fuzz::Limits, so change both places
// together.
const char* kHelp = R"(usage: fuzz_runner --runner FILE --assets DIR [options]

  --cases N          cases to run (default 100); with --seconds, at most this many
  --seed N           seed of the cases (default 1)
  --seconds S        run for S seconds of wall time, then stop (default: no time budget)
  --jobs N           cases run at once (default 2)
  --save DIR         save each failing case in DIR/<name> (a regression case)
  --regressions DIR  run the saved cases in DIR first
  --case-seconds S   a case still running after S seconds is a hang (default 60)
  --memory-mb N      a case using more memory fails (default 2048)
  --work DIR         scratch folder (default: a temporary one, removed at the end)
)";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The two lists run in parallel: scenes[i] is the parsed form of sceneFiles[i]. Index 0 is the
// start scene, and the levels follow from 1.
struct Corpus {
    fs::path assets;
    std::vector<std::string> sceneFiles; // build list order: start, level1, ...
    std::vector<json> scenes;
};

// Case number index of seed: its own generator, so cases do not depend on the job count.
fuzz::Case makeCase(const Corpus& corpus, std::uint64_t seed, std::uint64_t index) {
    // Seed 2 with index 5 gives 2000011. Neighbouring seeds begin to share generator seeds only
    // when the index reaches 1000003.
    fuzz::Rng rng(seed * 1000003ull + index);
    fuzz::Case c;
    const std::string assets = corpus.assets.string();
    const std::size_t levels = corpus.scenes.size() - 1;
    // The start scene is not counted, so four scenes give a level from 1 to 3. The draw is made
    // for every kind of case, even where the value goes unused.
    std::size_t level = 1 + rng.below(levels);
    json build = json::array();
    // Full paths, because the list is written to a build.json in the case folder, away from the
    // assets.
    for (auto& f : corpus.sceneFiles) build.push_back(assets + "/" + f);
    std::vector<std::string> args{"--headless", "--frames", "600", "--dump", "{dir}/dump.json"};
    // Of 100 draws, 0 to 59 mutate a scene, 60 to 84 an input script and 85 to 99 a settings file.
    const std::size_t kind = rng.below(100);
    if (kind < 60) {
        const std::size_t which = rng.below(corpus.scenes.size());
        c.name = "scene-" + fs::path(corpus.sceneFiles[which]).stem().string();
        c.files["case.json"] = fuzz::mutateScene(corpus.scenes[which], rng);
        // A mutated level is the one the start scene opens (build index 1).
        if (which == 0) {
            // Only the start scene's entry is replaced. The shipped levels stay in the list, and
            // the randomly drawn level decides which input script is used.
            build[0] = "case.json";
        } else {
            // With which = 3 the list becomes the shipped start scene and then case.json, and
            // level is set to 3 so that the input is still the script made for that level.
            build = json::array({assets + "/" + corpus.sceneFiles[0], "case.json"});
            level = which;
        }
        c.files["input.txt"] = readFile(corpus.assets / "autoplay" / ("level" + std::to_string(level) + ".txt"));
    } else if (kind < 85) {
        c.name = "script";
        c.files["input.txt"] = fuzz::mutateScript(readFile(corpus.assets / "autoplay" / "level1.txt"), rng);
    } else {
        c.name = "settings";
        c.files["prefs.json"] = fuzz::makeSettings(rng);
        c.files["input.txt"] = readFile(corpus.assets / "autoplay" / "level1.txt");
        args.insert(args.end(), {"--prefs", "{dir}/prefs.json"});
    }
    c.files["build.json"] = json{{"scenes", build}}.dump();
    args.insert(args.end(), {"--scenes", "{dir}", "--input", "{dir}/input.txt"});
    // One case in ten also gets a screen argument, ranging from an ordinary size to zero, tiny and
    // not-a-number ones.
    if (rng.chance(10)) {
        const char* const kScreens[] = {"1x1", "16384x16384", "1e-45x1920", "1080x0", "nanxnan", "540x960"};
        args.insert(args.end(), {"--screen", kScreens[rng.below(std::size(kScreens))]});
    }
    // Seed and index make the name unique among the cases of a run and enough to generate the case
    // again, as in settings-1-42. With --save it is also the folder name.
    c.name += "-" + std::to_string(seed) + "-" + std::to_string(index);
    c.args = std::move(args);
    return c;
}

} // namespace

int main(int argc, char** argv) {
    std::string runner, assets, save, regressions, work;
    std::uint64_t seed = 1, cases = 100;
    bool casesGiven = false;
    double seconds = 0.0;
    unsigned jobs = 2;
    fuzz::Limits limits;
    // Replaces the 30 seconds that Limits starts with.
    limits.seconds = 60.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so the loop's own step then lands on the next option. A missing
        // value ends the program with status 2, like any other usage error.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "fuzz_runner: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--runner")
            runner = value();
        else if (a == "--assets")
            assets = value();
        else if (a == "--cases")
            cases = std::stoull(value()), casesGiven = true;
        else if (a == "--seed")
            seed = std::stoull(value());
        else if (a == "--seconds")
            seconds = std::stod(value());
        else if (a == "--jobs")
            jobs = static_cast<unsigned>(std::max(1, std::stoi(value())));
        else if (a == "--save")
            save = value();
        else if (a == "--regressions")
            regressions = value();
        else if (a == "--case-seconds")
            limits.seconds = std::stod(value());
        else if (a == "--memory-mb")
            limits.memoryMegabytes = std::stol(value());
        else if (a == "--work")
            work = value();
        else {
            std::fputs(kHelp, a == "--help" ? stdout : stderr);
            return a == "--help" ? 0 : 2;
        }
    }
    if (runner.empty() || assets.empty()) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    // With only a time budget the count is lifted to the largest value, so the clock decides. When
    // both are given, whichever runs out first ends the run.
    if (seconds > 0.0 && !casesGiven) cases = ~0ull;

    Corpus corpus;
    corpus.assets = fs::absolute(assets);
    // The shipped files must be present and valid: a missing one reads as empty text, on which
    // parse throws.
    const json build = json::parse(readFile(corpus.assets / "build.json"));
    for (auto& f : build["scenes"]) {
        corpus.sceneFiles.push_back(f.get<std::string>());
        corpus.scenes.push_back(json::parse(readFile(corpus.assets / f.get<std::string>())));
    }

    // Remembered for the end: only a folder chosen here is deleted, while one passed with --work
    // is kept. The process id in the name keeps fuzzers running side by side apart.
    const bool ownWork = work.empty();
    const fs::path workDir =
        ownWork ? fs::temp_directory_path() / ("fuzz-runner-" + std::to_string(::getpid())) : fs::path(work);
    fs::create_directories(workDir);

    std::vector<fuzz::Case> saved;
    if (!regressions.empty() && fs::is_directory(regressions))
        for (auto& entry : fs::directory_iterator(regressions)) {
            fuzz::Case c;
            if (entry.is_directory() && fuzz::readCase(entry.path(), c)) saved.push_back(std::move(c));
        }
    // Directory iteration has no defined order, so sorting makes the replay order repeatable.
    std::sort(saved.begin(), saved.end(), [](auto& x, auto& y) { return x.name < y.name; });

    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> ran{0}, failed{0}, refused{0};
    std::mutex out;
    const auto started = std::chrono::steady_clock::now();
    const auto worker = [&](unsigned id) {
        // One folder per worker, because runCase wipes the folder it is given.
        const fs::path folder = workDir / ("job" + std::to_string(id));
        for (;;) {
            // The shared counter hands each number to one worker. Numbers below saved.size() are
            // saved cases and the rest become indexes after subtracting it: with 3 saved, number 5
            // is index 2. New regression cases therefore do not shift the generated ones.
            const std::uint64_t n = next++;
            fuzz::Case c;
            if (n < saved.size()) {
                c = saved[n];
            } else {
                const std::uint64_t index = n - saved.size();
                if (index >= cases) break;
                // The clock is read only before a generated case starts. Saved cases all run
                // regardless of the budget, and a case already running is finished, so the run can
                // go over by the length of a case.
                if (seconds > 0.0 &&
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() > seconds)
                    break;
                c = makeCase(corpus, seed, index);
            }
            const fuzz::Outcome outcome = fuzz::runCase(runner, c, folder, limits);
            const std::string& why = outcome.failure;
            ++ran;
            refused += outcome.refused;
            if (why.empty()) continue;
            ++failed;
            // Held to the end of the loop body, so a failure's message and its "saved as" line
            // stay together when several jobs fail at once.
            std::lock_guard lock(out);
            std::fprintf(stderr, "fuzz_runner: %s: %s\n", c.name.c_str(), why.c_str());
            // A replayed case already has its folder among the regressions and is not written
            // again.
            if (!save.empty() && n >= saved.size()) {
                fuzz::writeCase(c, fs::path(save) / c.name);
                std::fprintf(stderr, "fuzz_runner: saved as %s\n", (fs::path(save) / c.name).c_str());
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned j = 0; j < jobs; ++j) threads.emplace_back(worker, j);
    // The workers hold references to main's locals and use the work folder, so all must be joined
    // before the totals are read and the folder is removed.
    for (auto& t : threads) t.join();
    if (ownWork) fs::remove_all(workDir);
    std::printf("fuzz_runner: %llu cases (%zu saved ones): %llu refused with a message, %llu failed\n",
                static_cast<unsigned long long>(ran.load()), saved.size(),
                static_cast<unsigned long long>(refused.load()), static_cast<unsigned long long>(failed.load()));
    // Status 1 means at least one case failed, which keeps it apart from 2 for wrong usage.
    // Refused cases do not count as failures by themselves.
    return failed ? 1 : 0;
}
