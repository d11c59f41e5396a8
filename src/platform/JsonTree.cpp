/*
 * Turns a parsed nlohmann document into a tree and converts number nodes for callers. Building
 * starts with one root slot, then walks the document depth first, writing one node for each value
 * and recursing into containers. Strings and member names are appended to one shared text buffer.
 * Nodes refer to text and children by offset, so both stores can reallocate during the walk.
 */
#include "platform/JsonTree.hpp"

#include <nlohmann/json.hpp>

namespace eng {

// The type picks which union field to read. It dereferences the node, so the value must be
// present; non-numbers give 0.
double JsonValue::number() const {
    switch (type()) {
        case JsonType::Integer:
            return static_cast<double>(node_->integer);
        case JsonType::Unsigned:
            return static_cast<double>(node_->unsignedInteger);
        case JsonType::Float:
            return node_->number;
        default:
            return 0.0;
    }
}

long long JsonValue::integer() const {
    switch (type()) {
        case JsonType::Integer:
            return node_->integer;
        case JsonType::Unsigned:
            return static_cast<long long>(node_->unsignedInteger);
        case JsonType::Float:
            // Drops the fraction, so 2.9 gives 2 and -2.9 gives -2; the value must fit in a long
            // long.
            return static_cast<long long>(node_->number);
        default:
            return 0;
    }
}

std::uint32_t JsonTree::addText(std::string_view text) {
    const auto offset = static_cast<std::uint32_t>(text_.size());
    text_.append(text);
    return offset;
}

JsonTree JsonTree::of(const nlohmann::json& document) {
    JsonTree tree;
    // The root's slot must exist first, because fill reads the slot's name fields before
    // overwriting it.
    tree.nodes_.resize(1);
    tree.fill(0, document);
    return tree;
}

// Children are placed side by side before any of them is filled, so each container's children
// stay together; indices, not references, since filling grows the node list.
void JsonTree::fill(std::size_t index, const nlohmann::json& value) {
    using Kind = nlohmann::json::value_t;
    JsonNode node;
    switch (value.type()) {
        case Kind::boolean:
            node.type = JsonType::Bool;
            node.boolean = value.get<bool>();
            break;
        case Kind::number_integer:
            node.type = JsonType::Integer;
            node.integer = value.get<std::int64_t>();
            break;
        case Kind::number_unsigned:
            node.type = JsonType::Unsigned;
            node.unsignedInteger = value.get<std::uint64_t>();
            break;
        case Kind::number_float:
            node.type = JsonType::Float;
            node.number = value.get<double>();
            break;
        case Kind::string: {
            const auto& s = value.get_ref<const std::string&>();
            node.type = JsonType::String;
            node.first = addText(s);
            node.count = static_cast<std::uint32_t>(s.size());
            break;
        }
        case Kind::array:
        case Kind::object:
            node.type = value.is_array() ? JsonType::Array : JsonType::Object;
            // Children start at the current end of the list. For [1,[2,3]] the root at 0 gets
            // first 1, and the inner list at 2 gets first 3.
            node.first = static_cast<std::uint32_t>(nodes_.size());
            node.count = static_cast<std::uint32_t>(value.size());
            break;
        default: // null, and kinds that no text parses to
            break;
    }
    // The parent stored the member name in this slot already; without this copy the assignment
    // below would erase it.
    node.keyOffset = nodes_[index].keyOffset;
    node.keyLength = nodes_[index].keyLength;
    nodes_[index] = node;
    if (node.type != JsonType::Array && node.type != JsonType::Object) return;
    nodes_.resize(nodes_.size() + node.count);
    std::size_t child = node.first;
    if (value.is_array()) {
        for (const auto& element : value) fill(child++, element);
        return;
    }
    for (const auto& [key, member] : value.items()) {
        nodes_[child].keyOffset = addText(key);
        nodes_[child].keyLength = static_cast<std::uint32_t>(key.size());
        fill(child++, member);
    }
}

} // namespace eng
