// The listing is made by visiting a fresh component of each class, so it cannot drift from the
// field declarations that loading uses.
#include "platform/FieldListing.hpp"

#include <nlohmann/json.hpp>

#include "platform/Operations.hpp"
#include "platform/SceneData.hpp"

namespace eng {

namespace {

class ListingVisitor final : public FieldVisitor {
public:
    explicit ListingVisitor(std::string& out, std::string prefix = {}) : out_(out), prefix_(std::move(prefix)) {}
    void field(std::string_view n, bool& v) override { row(n, "bool", v ? "true" : "false"); }
    void field(std::string_view n, int& v) override { row(n, "int", std::to_string(v)); }
    void field(std::string_view n, float& v) override { row(n, "number", floatJson(v).dump()); }
    void field(std::string_view n, std::string& v) override { row(n, "string", nlohmann::json(v).dump()); }
    void field(std::string_view n, Vec2& v) override { row(n, "[x, y]", vec({v.x, v.y})); }
    void field(std::string_view n, Vec3& v) override { row(n, "[x, y, z]", vec({v.x, v.y, v.z})); }
    void field(std::string_view n, Vec4& v) override { row(n, "[r, g, b, a]", vec({v.x, v.y, v.z, v.w})); }
    void field(std::string_view n, std::vector<int>& v) override { row(n, "list of int", nlohmann::json(v).dump()); }
    void field(std::string_view n, std::vector<float>& v) override { row(n, "list of number", list(v)); }
    void field(std::string_view n, std::vector<std::string>& v) override {
        row(n, "list of string", nlohmann::json(v).dump());
    }
    void field(std::string_view n, std::vector<Vec2>& v) override {
        row(n, "list of [x, y]", std::to_string(v.size()) + " entries");
    }
    void field(std::string_view n, std::vector<Vec3>& v) override {
        row(n, "list of [x, y, z]", std::to_string(v.size()) + " entries");
    }
    void field(std::string_view n, char16_t& v) override {
        row(n, "axis letter", "\"" + std::string(1, static_cast<char>(v)) + "\"");
    }
    void enumField(std::string_view n, int& v, std::span<const std::string_view> names) override {
        std::string kinds;
        for (size_t i = 0; i < names.size(); ++i) kinds += (i ? ", " : "") + std::string(names[i]);
        std::string def = v >= 0 && static_cast<size_t>(v) < names.size()
            ? "\"" + std::string(names[static_cast<size_t>(v)]) + "\""
            : std::to_string(v);
        row(n, names.empty() ? "enum (int)" : "one of " + kinds, def);
    }
    void refField(std::string_view n, const RefSlot& s) override {
        row(n, "reference to " + std::string(s.targetClass), "null");
    }
    void refListField(std::string_view n, const RefListSlot& s) override {
        row(n, "list of references", std::to_string(s.size(s.list)) + " entries");
    }
    void structListField(std::string_view n, const StructListSlot& s) override {
        row(n, "list of objects (below)", std::to_string(s.size(s.list)) + " entries");
        // Describe one element: grow the list by one, visit it, shrink it back.
        size_t before = s.size(s.list);
        s.resize(s.list, before + 1);
        ListingVisitor inner(out_, prefix_ + std::string(n) + "[].");
        s.visitElement(s.list, before, inner);
        s.resize(s.list, before);
    }

private:
    void row(std::string_view name, const std::string& kind, const std::string& def) {
        out_ += "| `" + prefix_ + std::string(name) + "` | " + kind + " | `" + def + "` |\n";
    }
    static std::string vec(std::initializer_list<float> v) {
        std::string s = "[";
        bool first = true;
        for (float x : v) {
            s += (first ? "" : ", ") + floatJson(x).dump();
            first = false;
        }
        return s + "]";
    }
    static std::string list(const std::vector<float>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + floatJson(v[i]).dump();
        return s + "]";
    }
    std::string& out_;
    std::string prefix_;
};

} // namespace

std::string listComponents(const ComponentRegistry& registry) {
    std::string out =
        "# Components\n\nEvery class a scene file can name, with its fields in declaration order and the value of a\n"
        "new component, and the operations it publishes: the names a button's `onClick`, an animation\n"
        "event or a timed call may name. Made by `runner --components`; do not edit by hand.\n\n"
        "At load every field is checked for its kind, every reference for its target and every choice\n"
        "for its value (a wrong one is refused with the allowed values). What a class checks beyond\n"
        "that is under \"Checked at load\"; a failed check refuses the scene with a message that names\n"
        "the file, the object, the class and what is wrong.\n";
    for (const auto& name : registry.names()) {
        auto c = registry.create(name);
        out += "\n## " + name + "\n\n";
        std::string rows;
        ListingVisitor v(rows);
        c->fields(v);
        if (rows.empty())
            out += "No fields.\n";
        else
            out += "| field | kind | default |\n|---|---|---|\n" + rows;
        std::string ops;
        for (const Operation& op : c->operations()) ops += (ops.empty() ? "`" : ", `") + std::string(op.name) + "`";
        if (!ops.empty()) out += "\nOperations: " + ops + ".\n";
        if (auto checks = registry.loadChecks(name); !checks.empty())
            out += "\nChecked at load: " + std::string(checks) + "\n";
    }
    return out;
}

} // namespace eng
