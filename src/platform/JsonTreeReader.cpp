// RapidJSON's SAX reader checks the grammar; the handler below builds the tree. Numbers come as
// their text and are converted the way the general reader converts them, so a value never
// depends on which reader read it.
#include "platform/JsonTreeReader.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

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

class JsonTreeHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonTreeHandler> {
public:
    JsonTreeHandler(JsonTree& tree, std::string_view text, const rapidjson::MemoryStream& stream, int maxDepth)
        : tree_(tree), text_(text.data()), stream_(stream), maxDepth_(static_cast<std::size_t>(maxDepth)) {
        tree_.nodes_.clear();
        tree_.text_.clear();
        tree_.text_.reserve(text.size()); // nothing decoded is longer than its text
        tree_.nodes_.reserve(text.size() / 8);
        pending_.reserve(256);
    }

    bool Null() { return push(JsonNode{}); }
    bool Bool(bool b) {
        JsonNode n;
        n.type = JsonType::Bool;
        n.boolean = b;
        return push(n);
    }
    // Whole numbers come as the general reader reads them (negative ones as Integer, the others
    // as Unsigned; beyond 64 bits as a double). A fraction or exponent is read again from its
    // text, as the general reader converts it; the reader's own conversion can differ in the last bit.
    bool Int(int x) { return integer(x); }
    bool Int64(std::int64_t x) { return integer(x); }
    bool Uint(unsigned x) { return whole(x); }
    bool Uint64(std::uint64_t x) { return whole(x); }
    bool Double(double) {
        const char* end = text_ + stream_.Tell();
        const char* start = end;
        auto inNumber = [](char c) {
            return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
        };
        while (start > text_ && inNumber(start[-1])) --start; // a number follows a separator
        JsonNode n;
        n.type = JsonType::Float;
        return readNumber(start, static_cast<std::size_t>(end - start), n.number) && push(n);
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (!plain(text, length)) return false;
        JsonNode n;
        n.type = JsonType::String;
        n.first = tree_.addText({text, length});
        n.count = length;
        return push(n);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (!plain(text, length)) return false;
        keyOffset_ = tree_.addText({text, length});
        keyLength_ = length;
        return true;
    }
    bool StartObject() { return open(); }
    bool StartArray() { return open(); }
    bool EndObject(rapidjson::SizeType members) { return close(JsonType::Object, members); }
    bool EndArray(rapidjson::SizeType elements) { return close(JsonType::Array, elements); }

    bool finish() {
        if (pending_.size() != 1) return false;
        tree_.root_ = tree_.nodes_.size();
        tree_.nodes_.push_back(pending_.back());
        return true;
    }

private:
    // Strings beyond ASCII, or with a zero byte, are left to the general reader: it alone decides
    // which escapes and byte sequences are valid.
    static bool plain(const char* text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i)
            if (const auto c = static_cast<unsigned char>(text[i]); c == 0 || c >= 0x80) return false;
        return true;
    }
    bool integer(std::int64_t x) {
        JsonNode n;
        n.type = JsonType::Integer;
        n.integer = x;
        return push(n);
    }
    bool whole(std::uint64_t x) {
        JsonNode n;
        n.type = JsonType::Unsigned;
        n.unsignedInteger = x;
        return push(n);
    }
    bool push(JsonNode n) {
        n.keyOffset = keyOffset_;
        n.keyLength = keyLength_;
        keyOffset_ = keyLength_ = 0;
        pending_.push_back(n);
        return true;
    }
    // A container's children wait on the pending stack until it closes, then move side by side
    // into the tree; the container takes the member name read before it opened.
    bool open() {
        if (opened_.size() >= maxDepth_) return false; // the general reader says how deep is too deep
        opened_.push_back({pending_.size(), keyOffset_, keyLength_});
        keyOffset_ = keyLength_ = 0;
        return true;
    }
    bool close(JsonType type, std::size_t count) {
        const Open o = opened_.back();
        opened_.pop_back();
        JsonNode n;
        n.type = type;
        n.first = static_cast<std::uint32_t>(tree_.nodes_.size());
        n.count = static_cast<std::uint32_t>(count);
        tree_.nodes_.insert(tree_.nodes_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(o.start),
                            pending_.end());
        pending_.resize(o.start);
        if (type == JsonType::Object && repeatsAName(n)) return false;
        keyOffset_ = o.keyOffset;
        keyLength_ = o.keyLength;
        return push(n);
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

    struct Open {
        std::size_t start;
        std::uint32_t keyOffset, keyLength;
    };
    JsonTree& tree_;
    const char* text_;
    const rapidjson::MemoryStream& stream_;
    std::size_t maxDepth_;
    std::vector<JsonNode> pending_;
    std::vector<Open> opened_;
    std::vector<std::string_view> names_;
    std::uint32_t keyOffset_ = 0, keyLength_ = 0;
};

bool JsonTreeReader::read(std::string_view text, int maxDepth, JsonTree& out) {
    // The reader takes a zero byte for the end of the text.
    if (std::memchr(text.data(), 0, text.size())) return false;
    // A memory stream, not a string stream: it is read in place, so the handler sees where the
    // reader is (a string stream is copied for speed and only caught up after each value).
    rapidjson::MemoryStream stream(text.data(), text.size());
    JsonTreeHandler handler(out, text, stream, maxDepth);
    rapidjson::Reader reader;
    if (reader.Parse<rapidjson::kParseNoFlags>(stream, handler).IsError()) return false;
    return handler.finish();
}

} // namespace eng
