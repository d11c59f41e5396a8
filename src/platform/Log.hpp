// The debug log: one text line per message, in the order written.
// Floats print in their shortest round-trip form (1 -> "1", 0.2 -> "0.2") so logs compare exactly.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Shortest decimal text that reads back as the same float ("1", "0.2", "5.5").
std::string formatFloat(float value);
std::string formatFloat(double value);

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line to every sink; the line must not contain a newline of its own.
    void write(std::string_view line);
    // Adds a sink; sinks are called in the order added.
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    // Keeps every line in memory (tests read them back with lines()).
    void capture(bool on) { capturing_ = on; }
    const std::vector<std::string>& lines() const { return lines_; }
    void clearLines() { lines_.clear(); }

private:
    std::vector<Sink> sinks_;
    std::vector<std::string> lines_;
    bool capturing_ = false;
};

} // namespace eng
