// The last lines of the debug log, for interactive builds: the game logs a few hundred lines a
// second, so the window and the browser keep a ring instead of flooding a console.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class LogRing {
public:
    explicit LogRing(std::size_t capacity = 64) : lines_(capacity) {}
    void push(std::string_view line) {
        lines_[next_ % lines_.size()].assign(line);
        ++next_;
    }
    std::size_t size() const { return next_ < lines_.size() ? next_ : lines_.size(); }
    // Line i of the kept ones, oldest first.
    const std::string& at(std::size_t i) const {
        std::size_t first = next_ - size();
        return lines_[(first + i) % lines_.size()];
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

} // namespace eng
