// A parsed JSON text as one block of nodes and one block of text: what scene building reads.
// Building reads each value a few times and never changes one, so a read-only form that takes a
// few allocations for the whole file is all it needs (a general JSON document takes several for
// every value, and a level has tens of thousands of values).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Whole numbers keep the two kinds a general JSON reader gives them: negative ones (Integer) and
// the others (Unsigned); both are "integers" to the scene format.
enum class JsonType : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

struct JsonNode {
    JsonType type = JsonType::Null;
    std::uint32_t keyOffset = 0; // a member's name in the tree's text
    std::uint32_t keyLength = 0;
    std::uint32_t count = 0; // a string's length, a list's elements, an object's members
    union {
        bool boolean;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double number;
        std::uint32_t first; // a string's offset in the tree's text, a container's first child node
    };
    JsonNode() : integer(0) {}
};

class JsonTree;

// A value of a tree, or no value (a member that is not there). Cheap to copy; valid while its
// tree lives. Members keep the order they were read in.
class JsonValue {
public:
    JsonValue() = default;
    JsonValue(const JsonTree& tree, const JsonNode& node) : tree_(&tree), node_(&node) {}

    explicit operator bool() const { return node_ != nullptr; }
    bool operator==(const JsonValue& other) const { return node_ == other.node_; }

    JsonType type() const { return node_->type; }
    bool isNull() const { return type() == JsonType::Null; }
    bool isBool() const { return type() == JsonType::Bool; }
    // A whole number as written (no fraction or exponent), of either kind.
    bool isInteger() const { return type() == JsonType::Integer || type() == JsonType::Unsigned; }
    bool isUnsigned() const { return type() == JsonType::Unsigned; }
    bool isNumber() const { return isInteger() || type() == JsonType::Float; }
    bool isString() const { return type() == JsonType::String; }
    bool isArray() const { return type() == JsonType::Array; }
    bool isObject() const { return type() == JsonType::Object; }

    bool boolean() const { return node_->boolean; }
    // Any number as a double, converted the way a general JSON reader converts it.
    double number() const;
    long long integer() const;
    unsigned long long unsignedInteger() const { return node_->unsignedInteger; }
    std::string_view string() const;

    // Elements of a list or members of an object; 0 for anything else.
    std::size_t size() const { return isArray() || isObject() ? node_->count : 0; }
    bool empty() const { return size() == 0; }
    JsonValue operator[](std::size_t index) const;
    // The member named key, or no value.
    JsonValue find(std::string_view key) const;
    // The name of a member.
    std::string_view key() const;

    class Iterator {
    public:
        Iterator(const JsonTree* tree, const JsonNode* node) : tree_(tree), node_(node) {}
        JsonValue operator*() const { return {*tree_, *node_}; }
        Iterator& operator++() {
            ++node_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return node_ == other.node_; }

    private:
        const JsonTree* tree_;
        const JsonNode* node_;
    };
    Iterator begin() const;
    Iterator end() const;

private:
    const JsonTree* tree_ = nullptr;
    const JsonNode* node_ = nullptr;
};

// The member of object that comes first by name (as std::string orders names) among those that
// match: messages about unknown keys name the same one whatever order the file gives them in.
template <class Match>
JsonValue firstMemberByName(JsonValue object, Match match) {
    JsonValue best;
    for (JsonValue member : object)
        if (match(member) && (!best || member.key() < best.key())) best = member;
    return best;
}

class JsonTree {
public:
    // The same values as a general JSON document (its objects' members come in name order).
    static JsonTree of(const nlohmann::json& document);

    JsonValue root() const { return nodes_.empty() ? JsonValue() : JsonValue(*this, nodes_[root_]); }

private:
    friend class JsonValue;
    friend class JsonTreeBuilder;
    void fill(std::size_t index, const nlohmann::json& value);
    std::uint32_t addText(std::string_view text);

    std::vector<JsonNode> nodes_; // every container's children side by side
    std::string text_;            // strings and member names, one after another
    std::size_t root_ = 0;
};

inline std::string_view JsonValue::string() const { return {tree_->text_.data() + node_->first, node_->count}; }

inline std::string_view JsonValue::key() const { return {tree_->text_.data() + node_->keyOffset, node_->keyLength}; }

inline JsonValue::Iterator JsonValue::begin() const {
    return {tree_, isArray() || isObject() ? tree_->nodes_.data() + node_->first : nullptr};
}

inline JsonValue::Iterator JsonValue::end() const {
    return {tree_, isArray() || isObject() ? tree_->nodes_.data() + node_->first + node_->count : nullptr};
}

inline JsonValue JsonValue::operator[](std::size_t index) const {
    return {*tree_, tree_->nodes_[node_->first + index]};
}

inline JsonValue JsonValue::find(std::string_view key) const {
    if (!isObject()) return {};
    for (JsonValue member : *this)
        if (member.key() == key) return member;
    return {};
}

} // namespace eng
