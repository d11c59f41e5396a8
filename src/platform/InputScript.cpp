// Parser and player of input scripts.
#include "platform/InputScript.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/AssetRead.hpp"

namespace eng {

namespace {

// Reads one line's words and numbers as `istream >>` does (a number is the longest prefix that
// reads as one; the rest of the word is what comes next), without iostreams, which would bring
// the whole locale machinery into the browser build.
class Words {
public:
    // Only a view is kept, so the text must outlive this reader.
    explicit Words(std::string_view text) : text_(text) {}

    // Once a read fails, the rest fail too, as with a stream.
    template <typename T>
    Words& operator>>(T& value) {
        // The short circuit skips read() after a failure, so later targets keep their old values
        // and the position stays put.
        failed_ = failed_ || !read(value);
        return *this;
    }
    explicit operator bool() const { return !failed_; }

private:
    bool read(std::string& word) {
        skipSpace();
        const size_t start = at_;
        while (at_ < text_.size() && !isSpace(text_[at_])) ++at_;
        // At the end of the text the word becomes empty and the read fails, which is how callers
        // detect that nothing is left.
        word.assign(text_.substr(start, at_ - start));
        return at_ > start;
    }

    bool read(float& value) {
        skipSpace();
        const size_t start = at_;
        sign();
        // Digits on either side of the point are enough: "5." and ".5" are numbers, "." is not.
        // Words such as "inf" and "nan" fail here as well, having no digits.
        const size_t whole = digits(), point = at_ < text_.size() && text_[at_] == '.' ? (++at_, digits()) : 0;
        if (whole + point == 0) return false;
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            sign();
            if (digits() == 0) return false; // "1e" is no number, as for a stream
        }
        // strtof needs a terminated string, which a view into the line is not. The copy also
        // limits it to the characters accepted above: from "0x10" it sees just "0", and "x10"
        // stays for the next read.
        const std::string number(text_.substr(start, at_ - start));
        errno = 0;
        value = std::strtof(number.c_str(), nullptr);
        // ERANGE is also set for numbers too small to represent; those are accepted, and only
        // overflow to infinity fails.
        return !(errno == ERANGE && std::isinf(value));
    }

    // Like a stream, a minus sign is taken and the value wraps; too large a number fails.
    bool read(unsigned long long& value) {
        skipSpace();
        const bool negative = sign() == '-';
        unsigned long long v = 0;
        size_t count = 0;
        for (; at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])); ++at_, ++count) {
            const unsigned d = static_cast<unsigned>(text_[at_] - '0');
            // Tests before multiplying, so v never wraps. With v at 1844674407370955161, a next
            // digit of 5 gives exactly the largest 64-bit value and passes, while 6 fails.
            if (v > (~0ull - d) / 10) return false;
            v = v * 10 + d;
        }
        // "-1" therefore reads as 18446744073709551615.
        value = negative ? 0ull - v : v;
        return count > 0;
    }

    static bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
    void skipSpace() {
        while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
    }
    // Consumes a sign if there is one and returns it, or returns 0 and leaves the position alone.
    char sign() {
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) return text_[at_++];
        return 0;
    }
    size_t digits() {
        const size_t start = at_;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
        return at_ - start;
    }

    std::string_view text_;
    size_t at_ = 0;
    bool failed_ = false;
};

} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string* error) {
    InputScript script;
    int lineNo = 0;
    // Builds the message from the current line number and returns the empty result, so each
    // failure can leave parse() in one statement. The first bad line ends the parse.
    auto bad = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    for (size_t from = 0; from < text.size();) {
        // A last line without a newline ends at the end of the text, since find() then returns
        // npos, which min() cuts down to the size.
        const size_t end = std::min(text.find('\n', from), text.size());
        std::string_view raw(text.data() + from, end - from);
        from = end + 1;
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        Words ls(raw);
        std::string frameText, verb;
        // Blank lines and lines holding just a comment are skipped, but they have been counted, so
        // reported numbers match the text.
        if (!(ls >> frameText)) continue;
        long long frame = -1;
        // stoll throws for text that is no number or is too large, which leaves frame at -1. For
        // "12x" it stops after 2 of 3 characters, so that is refused too, along with negative
        // frames.
        try {
            size_t used = 0;
            frame = std::stoll(frameText, &used);
            if (used != frameText.size()) frame = -1;
        } catch (...) {}
        if (frame < 0) return bad("expected a frame number, found \"" + frameText + "\"");
        if (!(ls >> verb)) return bad("missing event after the frame number");
        Line line{static_cast<std::uint64_t>(frame), false, false, 0.0f, {InputEvent::Kind::Up, {}, {}}};
        if (verb == "down" || verb == "move") {
            float x, y;
            if (!(ls >> x >> y)) return bad(verb + " needs x and y pixels");
            if (!playablePointer({x, y})) return bad(verb + " position is outside -100000..100000 pixels");
            line.event = {verb == "down" ? InputEvent::Kind::Down : InputEvent::Kind::Move, {x, y}, {}};
        } else if (verb == "up" || verb == "cancel") {
            line.event = {verb == "up" ? InputEvent::Kind::Up : InputEvent::Kind::Cancel, {}, {}};
        } else if (verb == "keyup") {
            std::string key;
            if (!(ls >> key)) return bad("keyup needs a key name");
            line.event = {InputEvent::Kind::KeyUp, {}, key};
        } else if (verb == "seed") {
            // The seed is a property of the whole script and produces no timed line. Its branch
            // therefore checks for extra words itself before continuing; if there are several
            // seeds, the last one stays.
            if (frame != 0) return bad("seed belongs to frame 0");
            unsigned long long seed;
            if (!(ls >> seed)) return bad("seed needs a whole number");
            script.seed_ = seed;
            std::string extra;
            if (ls >> extra) return bad("unexpected \"" + extra + "\"");
            continue;
        } else if (verb == "screen") {
            float w, h;
            if (!(ls >> w >> h) || !(w > 0.0f) || !(h > 0.0f))
                return bad("screen needs a width and a height in pixels");
            if (!playableScreenSize({w, h})) return bad("screen size is outside 1..16384 pixels");
            // Only the first screen line of frame 0 sets the script's own size. The line is still
            // stored like later ones, so feed() applies it as well.
            if (frame == 0 && !script.screen_) script.screen_ = Vec2(w, h);
            line.isScreen = true;
            line.event.position = Vec2(w, h);
        } else if (verb == "dt") {
            float d;
            // Zero is allowed and gives a frame in which no time passes.
            if (!(ls >> d) || !(d >= 0.0f) || !std::isfinite(d))
                return bad("dt needs a non-negative number of seconds");
            line.isDelta = true;
            line.delta = d;
        } else {
            return bad("unknown event \"" + verb + "\"");
        }
        std::string extra;
        // Also catches the tail of a half-read number: in "10 down 5 6x" the y reads as 6, and the
        // "x" left over is reported here.
        if (ls >> extra) return bad("unexpected \"" + extra + "\"");
        script.lines_.push_back(std::move(line));
    }
    // feed() walks the lines once from front to back, so they must be in frame order. The sort has
    // to be stable because lines of the same frame, such as a down and an up, must keep their
    // written order.
    std::stable_sort(script.lines_.begin(), script.lines_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& file, std::string* error, const AssetSource& source) {
    AssetText read = readAssetFrom(source, file, kMaxInputScriptBytes);
    if (read.status != AssetReadStatus::Read) {
        if (error) *error = file + ": " + read.problem;
        return std::nullopt;
    }
    auto s = parse(read.text, error);
    if (!s && error) *error = file + ": " + *error;
    return s;
}

float InputScript::feed(std::uint64_t frame, Input& input, float currentDelta, Vec2 scale) {
    // Takes every line due by now, including those of frames that were skipped. next_ only moves
    // forward, so each line plays once, and frame numbers should not go down between calls.
    while (next_ < lines_.size() && lines_[next_].frame <= frame) {
        auto& l = lines_[next_++];
        // The last dt due wins. Without one the caller's value comes back unchanged, so passing
        // the result in again makes a dt last until the next.
        if (l.isDelta)
            currentDelta = l.delta;
        else if (l.isScreen)
            input.setScreenSize(l.event.position);
        else if (scale == Vec2(1.0f))
            input.queue(l.event);
        else {
            // Scales a copy and leaves the stored line as parsed: with scale (2, 2), a press at
            // (100, 50) is queued at (200, 100).
            InputEvent e = l.event;
            e.position *= scale;
            input.queue(std::move(e));
        }
    }
    return currentDelta;
}

} // namespace eng
