#include "app/headless/LogOutput.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace app {

namespace {

// At a crash stdio may be mid-write; flushing anyway is the better bet for reading the tail.
void flushOnSignal(int signal) {
    std::fflush(stdout);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void flushStdout() { std::fflush(stdout); }

} // namespace

void bufferLogOutput() {
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    std::atexit(flushStdout); // also covers std::exit from anywhere
    for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGINT}) std::signal(s, flushOnSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(flushStdout);
#endif
}

void writeErrorLine(std::string_view line) {
    std::fflush(stdout);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace app
