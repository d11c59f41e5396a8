// A strict reader of JSON's grammar for the plain ASCII text the game writes and ships. It
// builds the tree as it goes: a container's children wait on a stack until it closes, then move
// side by side into the tree. Numbers are converted the way the general reader converts them,
// so a value never depends on which reader read it.
#include "platform/JsonTreeReader.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

// Exact powers of ten: a whole number below 2^53 times or divided by one of them is rounded once,
// so it gives the correctly rounded value that strtod gives, at a fraction of its cost.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// text: a number as the JSON grammar writes it. False when strtod would call it out of range.
bool readNumber(const char* text, std::size_t length, double& out) {
    const char* p = text;
    const char* end = text + length;
    const bool minus = *p == '-';
    if (minus) ++p;
    std::uint64_t digits = 0;
    int significant = 0; // leading zeros are not
    int scale = 0;       // the power of ten that digits stand for
    auto take = [&](char c) {
        if (digits == 0 && c == '0') return;
        if (++significant <= 15) digits = digits * 10 + static_cast<unsigned>(c - '0');
    };
    for (; p < end && *p >= '0' && *p <= '9'; ++p) take(*p);
    if (p < end && *p == '.')
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
            take(*p);
            --scale;
        }
    int exponent = 0;
    if (p < end) { // e or E
        const bool negative = *++p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; p < end; ++p) exponent = std::min(exponent * 10 + (*p - '0'), 100000);
        if (negative) exponent = -exponent;
    }
    const int power = scale + exponent;
    if (significant <= 15 && power >= -22 && power <= 22) {
        const double whole = static_cast<double>(digits); // exact: below 10^15
        const double value = power >= 0 ? whole * kExactPowers[power] : whole / kExactPowers[-power];
        out = minus ? -value : value;
        return true;
    }
    const std::string copy(text, length); // strtod reads up to a terminator
    errno = 0;
    char* stop = nullptr;
    out = std::strtod(copy.c_str(), &stop);
    return errno == 0 && stop == copy.c_str() + length && std::isfinite(out);
}

} // namespace

class JsonTreeBuilder {
public:
    JsonTreeBuilder(std::string_view text, int maxDepth, JsonTree& tree)
        : at_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth), tree_(tree) {
        tree_.nodes_.clear();
        tree_.text_.clear();
        tree_.text_.reserve(text.size()); // nothing decoded is longer than its text
        tree_.nodes_.reserve(text.size() / 8);
        pending_.reserve(256);
    }

    bool read() {
        skipSpace();
        if (!value(0)) return false;
        skipSpace();
        if (at_ != end_ || pending_.size() != 1) return false;
        tree_.root_ = tree_.nodes_.size();
        tree_.nodes_.push_back(pending_.back());
        return true;
    }

private:
    void skipSpace() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }
    bool take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }
    bool word(std::string_view w) {
        if (static_cast<std::size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    bool value(int depth) {
        if (at_ == end_) return false;
        JsonNode n;
        switch (*at_) {
            case '{':
                return container(JsonType::Object, depth + 1);
            case '[':
                return container(JsonType::Array, depth + 1);
            case '"':
                n.type = JsonType::String;
                if (!string(n.first, n.count)) return false;
                return push(n);
            case 't':
            case 'f':
                n.type = JsonType::Bool;
                n.boolean = *at_ == 't';
                return word(n.boolean ? "true" : "false") && push(n);
            case 'n':
                return word("null") && push(n);
            default:
                return number();
        }
    }

    // The container takes the member name read before it; its own members set their names.
    bool container(JsonType type, int depth) {
        if (depth > maxDepth_) return false; // the general reader says how deep is too deep
        const std::uint32_t keyOffset = keyOffset_, keyLength = keyLength_;
        keyOffset_ = keyLength_ = 0;
        const char close = type == JsonType::Object ? '}' : ']';
        const std::size_t start = pending_.size();
        ++at_;
        skipSpace();
        if (!take(close)) {
            do {
                skipSpace();
                if (type == JsonType::Object) {
                    if (at_ == end_ || *at_ != '"' || !string(keyOffset_, keyLength_)) return false;
                    skipSpace();
                    if (!take(':')) return false;
                    skipSpace();
                }
                if (!value(depth)) return false;
                skipSpace();
            } while (take(','));
            if (!take(close)) return false;
        }
        JsonNode n;
        n.type = type;
        n.first = static_cast<std::uint32_t>(tree_.nodes_.size());
        n.count = static_cast<std::uint32_t>(pending_.size() - start);
        tree_.nodes_.insert(tree_.nodes_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(start), pending_.end());
        pending_.resize(start);
        if (type == JsonType::Object && repeatsAName(n)) return false;
        keyOffset_ = keyOffset;
        keyLength_ = keyLength;
        return push(n);
    }

    // Into the tree's text. Characters beyond ASCII and \u escapes are left to the general
    // reader: it alone decides which byte sequences and escapes are valid.
    bool string(std::uint32_t& offset, std::uint32_t& length) {
        ++at_; // the opening quote
        offset = static_cast<std::uint32_t>(tree_.text_.size());
        for (;;) {
            const char* run = at_;
            while (at_ < end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20 &&
                   static_cast<unsigned char>(*at_) < 0x80)
                ++at_;
            tree_.text_.append(run, at_);
            if (at_ == end_) return false;
            const char c = *at_++;
            if (c == '"') break;
            if (c != '\\' || at_ == end_) return false; // a control character, or beyond ASCII
            // JSON's escapes but \u (left to the general reader); anything else is bad text.
            static constexpr std::string_view escapes = "\"\\/bfnrt", meanings = "\"\\/\b\f\n\r\t";
            const auto e = escapes.find(*at_++);
            if (e == std::string_view::npos) return false;
            tree_.text_ += meanings[e];
        }
        length = static_cast<std::uint32_t>(tree_.text_.size() - offset);
        return true;
    }

    // -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?. Whole numbers as the general reader
    // reads them: negative ones as Integer, the others as Unsigned, beyond 64 bits as a double.
    bool number() {
        const char* start = at_;
        const bool minus = take('-');
        auto digits = [&] {
            const char* first = at_;
            while (at_ < end_ && *at_ >= '0' && *at_ <= '9') ++at_;
            return at_ - first;
        };
        if (at_ == end_ || *at_ < '0' || *at_ > '9') return false;
        const char* wholeStart = at_;
        if (*at_ == '0')
            ++at_;
        else
            digits();
        const char* wholeEnd = at_;
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (digits() == 0) return false;
        }
        if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (!take('+')) take('-');
            if (digits() == 0) return false;
        }
        JsonNode n;
        if (whole) {
            std::uint64_t magnitude = 0;
            bool fits = true;
            for (const char* p = wholeStart; p < wholeEnd && fits; ++p)
                fits = !__builtin_mul_overflow(magnitude, 10u, &magnitude) &&
                    !__builtin_add_overflow(magnitude, static_cast<unsigned>(*p - '0'), &magnitude);
            constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63; // -2^63's magnitude
            if (fits && !minus) {
                n.type = JsonType::Unsigned;
                n.unsignedInteger = magnitude;
                return push(n);
            }
            if (fits && magnitude <= kMostNegative) {
                n.type = JsonType::Integer;
                n.integer = magnitude == kMostNegative ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
                return push(n);
            }
        }
        n.type = JsonType::Float;
        return readNumber(start, static_cast<std::size_t>(at_ - start), n.number) && push(n);
    }

    bool push(JsonNode n) {
        n.keyOffset = keyOffset_;
        n.keyLength = keyLength_;
        keyOffset_ = keyLength_ = 0;
        pending_.push_back(n);
        return true;
    }
    // The general reader keeps the last of a repeated name; leaving such objects to it keeps the
    // rule in one place.
    bool repeatsAName(const JsonNode& object) {
        JsonValue members(tree_, object);
        if (object.count <= 16) {
            for (std::uint32_t i = 1; i < object.count; ++i)
                for (std::uint32_t k = 0; k < i; ++k)
                    if (members[i].key() == members[k].key()) return true;
            return false;
        }
        names_.clear();
        for (JsonValue m : members) names_.push_back(m.key());
        std::sort(names_.begin(), names_.end());
        return std::adjacent_find(names_.begin(), names_.end()) != names_.end();
    }

    const char* at_;
    const char* end_;
    int maxDepth_;
    JsonTree& tree_;
    std::vector<JsonNode> pending_;
    std::vector<std::string_view> names_;
    std::uint32_t keyOffset_ = 0, keyLength_ = 0; // the name of the member being read
};

bool JsonTreeReader::read(std::string_view text, int maxDepth, JsonTree& out) {
    return JsonTreeBuilder(text, maxDepth, out).read();
}

} // namespace eng
