// fork and exec rather than system(): the child's time, memory and exit are measured exactly.
#include "RunCase.hpp"

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace fuzz {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// nlohmann writes NaN and infinity as null: a null beside numbers in a list, or a null
// transform, is a float that went bad. (A null alone is an empty reference.)
std::string badNumber(const json& j, const std::string& where) {
    if (j.is_array()) {
        bool numbers = false, nulls = false;
        for (auto& e : j) {
            numbers = numbers || e.is_number();
            nulls = nulls || e.is_null();
        }
        // Both kinds must be present: [1,null,3] is reported, while a list of nulls alone passes
        // as empty references.
        if (numbers && nulls) return where;
        for (std::size_t i = 0; i < j.size(); ++i)
            if (auto bad = badNumber(j[i], where + "[" + std::to_string(i) + "]"); !bad.empty()) return bad;
    } else if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if ((k == "position" || k == "rotation" || k == "scale") && v.is_null()) return where + "." + k;
            if (auto bad = badNumber(v, where + "." + k); !bad.empty()) return bad;
        }
    } else if (j.is_number_float() && !std::isfinite(j.get<double>())) {
        return where;
    }
    return "";
}

// Done only when a case is run, so the stored arguments keep the placeholder and a saved case can
// be replayed in another folder.
std::string expand(const std::string& arg, const fs::path& folder) {
    std::string out = arg;
    for (auto at = out.find("{dir}"); at != std::string::npos; at = out.find("{dir}"))
        out.replace(at, 5, folder.string());
    return out;
}

// Declared ahead because runCase uses it before its definition in the second unnamed namespace,
// which is the same namespace within this source file.
std::string judge(const std::string& runner, const Case& c, const fs::path& folder, const Limits& limits,
                  bool& refused);

} // namespace

// An argument must not contain a newline, since readCase splits on it. The name "args" is
// reserved: a case file of that name would be overwritten here.
void writeCase(const Case& c, const fs::path& folder) {
    fs::create_directories(folder);
    for (auto& [name, content] : c.files) std::ofstream(folder / name, std::ios::binary) << content;
    std::ofstream args(folder / "args");
    for (auto& a : c.args) args << a << "\n";
}

// Appends to c, so pass a fresh Case. Its name comes from the folder, and subfolders are skipped.
bool readCase(const fs::path& folder, Case& c) {
    if (!fs::is_regular_file(folder / "args")) return false;
    c.name = folder.filename().string();
    std::istringstream args(readFile(folder / "args"));
    for (std::string a; std::getline(args, a);) c.args.push_back(a);
    for (auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "args" && entry.is_regular_file()) c.files[name] = readFile(entry.path());
    }
    return true;
}

// The refused flag is set only once judge reaches the exit status check, so it stays false after a
// hang or a crash.
Outcome runCase(const std::string& runner, const Case& c, const fs::path& folder, const Limits& limits) {
    Outcome o;
    o.failure = judge(runner, c, folder, limits, o.refused);
    return o;
}

namespace {
std::string judge(const std::string& runner, const Case& c, const fs::path& folder, const Limits& limits,
                  bool& refused) {
    // Clears what the previous case left, since an old dump.json would otherwise be judged as this
    // one's. Calls running at the same time therefore need different folders.
    fs::remove_all(folder);
    writeCase(c, folder);
    std::vector<std::string> args{runner};
    for (auto& a : c.args) args.push_back(expand(a, folder));
    const std::string errFile = (folder / "stderr").string();
    // Sanitizer options: a report ends the run; the RSS cap applies where the address space cannot.
    const std::string asan =
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:hard_rss_limit_mb=" + std::to_string(limits.memoryMegabytes) +
        ":allocator_may_return_null=0";
    const std::string ubsan = "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1";

    // The environment is made before fork: the child of a threaded program may not allocate.
    std::vector<std::string> envText{asan, ubsan};
    // Inherited sanitizer options are left out so that each variable appears once, with the values
    // set above.
    for (char** e = ::environ; *e; ++e)
        if (!std::string_view(*e).starts_with("ASAN_OPTIONS=") && !std::string_view(*e).starts_with("UBSAN_OPTIONS="))
            envText.push_back(*e);
    // These are pointers into the strings of envText and, below, args. Neither vector may change
    // from here until execve, or the pointers would dangle.
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) return "cannot fork";
    // From here the child uses only plain system calls on data prepared before the fork. Exit
    // status 120 means its files could not be opened, and 121 that execve returned, which it does
    // only on failure.
    if (child == 0) {
        const int devnull = ::open("/dev/null", O_RDWR);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (devnull < 0 || err < 0) ::_exit(120);
        ::dup2(devnull, 0);
        ::dup2(devnull, 1);
        ::dup2(err, 2);
        ::setpgid(0, 0);
        ::execve(runner.c_str(), argv.data(), envp.data());
        ::_exit(121);
    }
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    rusage usage{};
    bool hung = false;
    // Polls every 5 ms so that the time limit can be checked between looks. wait4 gives the
    // resource usage of this child alone, where a total over all children would mix in the other
    // jobs.
    for (;;) {
        const pid_t done = ::wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limits.seconds) {
            // The child leads its own process group, so the negative id also reaches processes it
            // started; the second kill covers a child that has not formed its group yet. The
            // blocking wait4 then reaps it.
            hung = true;
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    const std::string err = readFile(errFile);
    // Checked before the signal, because our own SIGKILL would otherwise be reported as a crash.
    if (hung) return "hang: no exit after " + std::to_string(static_cast<int>(limits.seconds)) + " s";
    if (err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos) {
        const auto at = err.find("ERROR:") != std::string::npos ? err.find("ERROR:") : err.find("runtime error:");
        return "sanitizer report: " + err.substr(at, err.find('\n', at) - at);
    }
    if (WIFSIGNALED(status)) return "crash: signal " + std::to_string(WTERMSIG(status));
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 121) return "cannot run " + runner;
    if (code != 0 && code != 2) return "exit status " + std::to_string(code);
    refused = code == 2;
    // Linux gives ru_maxrss in kilobytes. The division rounds down, so with a cap of 2048 the
    // first failing value is 2049 MB.
    if (usage.ru_maxrss / 1024 > limits.memoryMegabytes)
        return "memory: " + std::to_string(usage.ru_maxrss / 1024) + " MB";
    int lines = 0;
    std::istringstream errLines(err);
    // Lines that announce the seed are not counted against the one line allowed.
    for (std::string line; std::getline(errLines, line);)
        if (!line.starts_with("runner: seed ")) ++lines;
    if (lines > 1) return "standard error has " + std::to_string(lines) + " lines";
    // A refused run's dump is not examined, and a missing dump is not a failure.
    if (code == 0) {
        const fs::path dumpFile = folder / "dump.json";
        if (fs::exists(dumpFile)) {
            json dump = json::parse(readFile(dumpFile), nullptr, false);
            if (dump.is_discarded()) return "the dump is not JSON";
            if (auto bad = badNumber(dump, "dump"); !bad.empty()) return "NaN or infinity in the dump at " + bad;
        }
    }
    return "";
}

} // namespace

} // namespace fuzz
