// The page's address parameters (?bot&speed=8&level=3). Numbers go through one bounded parser;
// a bad one is dropped for its default and leaves a short line for the page's notice, so the
// game still starts and the player sees why the parameter did nothing.
#pragma once
#include <string>
#include <vector>

namespace app {

class PageParams {
public:
    bool has(const char* name) const;
    // The named whole number within [lo, hi]; absent or bad gives the fallback.
    long long number(const char* name, long long lo, long long hi, long long fallback);
    const std::vector<std::string>& notices() const { return notices_; }

private:
    std::vector<std::string> notices_;
};

} // namespace app
