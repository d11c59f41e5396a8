// The scene format's reader and writer, both driven by the components' field declarations.
#include "platform/SceneData.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Log.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/World.hpp"

namespace eng {

using nlohmann::json;

namespace {

// A whole number as the scene file writes it.
std::string integerText(JsonValue j) {
    // Two accessors are needed because a value stored as unsigned may lie beyond the signed range,
    // and its digits must still show correctly in a message.
    return j.isUnsigned() ? std::to_string(j.unsignedInteger()) : std::to_string(j.integer());
}

// The bounds are spelled out by hand and mirror kMaxSceneNumber, so a change to that constant
// needs a change here too.
const std::string outOfRange = "number out of range (-1000000 to 1000000)";

// A list of numbers whose only fault is a number out of range (for a precise message).
bool numbersOutOfRange(JsonValue j) {
    // No range is tested here. Callers ask only after a read has failed on a list of the right
    // length, so when all its entries are numbers the range is what is left to blame: [1, 2000000,
    // 3] gives true, [1, "a", 3] gives false.
    if (j.isNumber()) return true;
    if (!j.isArray() || j.empty()) return false;
    for (JsonValue e : j)
        if (!numbersOutOfRange(e)) return false;
    return true;
}

// The words are chosen to follow "found " in a message, hence the articles.
const char* typeName(JsonValue j) {
    switch (j.type()) {
        case JsonType::Null:
            return "null";
        case JsonType::Bool:
            return "a bool";
        case JsonType::Integer:
        case JsonType::Unsigned:
            return "an integer";
        case JsonType::Float:
            return "a number";
        case JsonType::String:
            return "a string";
        case JsonType::Array:
            return "a list";
        case JsonType::Object:
            return "an object";
    }
    return "something else";
}

// A number inside the scene range: beyond it products and squares of positions, speeds and
// scales run into infinities and then NaN.
bool readFloat(JsonValue j, float& out, float limit) {
    // On failure out keeps its old value; the caller decides between a wrong type and a range
    // message.
    if (!j.isNumber()) return false;
    double d = j.number();
    // Written as a negated <= so that NaN, which fails every ordered comparison, is refused too.
    // Testing the double first means the narrowing below cannot overflow: 1e300 is turned away
    // before it could become an infinity.
    if (!(std::fabs(d) <= static_cast<double>(limit))) return false;
    out = static_cast<float>(d);
    return true;
}

bool readInt(JsonValue j, int& out) {
    if (j.isUnsigned()) {
        auto u = j.unsignedInteger();
        // The test comes before the cast, which would otherwise wrap: 3000000000 is refused
        // instead of turning into a negative int.
        if (u > static_cast<unsigned long long>(INT_MAX)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (!j.isInteger()) return false;
    auto x = j.integer();
    if (x < INT_MIN || x > INT_MAX) return false;
    out = static_cast<int>(x);
    return true;
}

// Demands exactly N entries and reads them into a temporary, so a failure at the last number
// leaves out untouched instead of half written.
template <int N, class V>
bool readVec(JsonValue j, V& out, float limit) {
    if (!j.isArray() || j.size() != N) return false;
    V tmp{};
    for (int i = 0; i < N; ++i)
        if (!readFloat(j[static_cast<size_t>(i)], tmp[i], limit)) return false;
    out = tmp;
    return true;
}

} // namespace

json floatJson(float v) {
    // Formats the float, reads the text back as a double and keeps that double only if it narrows
    // to the very same float. For 0.2f a text of "0.2" passes and is written as 0.2; if the short
    // text lost precision, the exact widened value is written instead.
    double pretty = std::strtod(formatFloat(v).c_str(), nullptr);
    return static_cast<float>(pretty) == v ? json(pretty) : json(static_cast<double>(v));
}

namespace {
template <glm::length_t N>
json vecJson(const glm::vec<N, float>& v) {
    json arr = json::array();
    for (glm::length_t i = 0; i < N; ++i) arr.push_back(floatJson(v[i]));
    return arr;
}
} // namespace

// An object's path as the builder names it (no leading slash under an unnamed root).
std::string scenePath(const GameObject* o) {
    // Recursion ends at the null parent above a root. An unnamed root contributes nothing, so
    // "Button" under "Panel" under such a root is "Panel/Button". It relies only on parent_ and
    // the name, so it works while the tree is still being built.
    if (!o) return {};
    std::string parent = scenePath(o->parent());
    return parent.empty() ? o->name() : parent + "/" + o->name();
}

// Reads one component's (or one list element's) fields from a JSON object. Where it is, for
// messages, is only spelled out when something fails.
class JsonLoadVisitor final : public FieldVisitor {
public:
    // A component's fields: "<object path>: <class>.<field>".
    JsonLoadVisitor(SceneBuilder& b, JsonValue obj, const GameObject& owner, std::string_view cls)
        : b_(b), obj_(obj), owner_(&owner), name_(cls) {}
    // An element of a list of structs: "<outer>.<list>[<index>].<field>".
    JsonLoadVisitor(SceneBuilder& b, JsonValue obj, const JsonLoadVisitor& outer, std::string_view list, size_t index)
        : b_(b), obj_(obj), outer_(&outer), name_(list), index_(index) {}

    // Must run after the fields have been visited, because a member counts as known only once
    // get() has recorded it. The allowed names are those the caller reads itself, outside the
    // visitor.
    void finish(std::initializer_list<std::string_view> allowed) {
        auto unknown = [&](JsonValue member) {
            if (found(member)) return false;
            for (auto a : allowed)
                if (a == member.key()) return false;
            return true;
        };
        if (JsonValue extra = firstMemberByName(obj_, unknown))
            b_.fail(where() + "." + std::string(extra.key()), "unknown field");
    }

    void field(std::string_view name, bool& v) override {
        // A missing member leaves v alone, so the component keeps the value it was constructed
        // with; the other field readers work the same way. A null is not "missing" here and is
        // refused as a wrong type.
        if (JsonValue j = get(name)) {
            if (!j.isBool()) wrong(name, "a bool", j);
            v = j.boolean();
        }
    }
    void field(std::string_view name, int& v) override {
        if (JsonValue j = get(name)) {
            // The type is settled first, so a failure of readInt on the next line can only mean
            // the range.
            if (!j.isInteger()) wrong(name, "an integer", j);
            if (!readInt(j, v)) b_.fail(at(name), "integer out of range");
        }
    }
    void field(std::string_view name, float& v) override {
        if (JsonValue j = get(name)) {
            if (!j.isNumber()) wrong(name, "a number", j);
            if (!readFloat(j, v, b_.numberLimit_)) b_.fail(at(name), outOfRange);
        }
    }
    void field(std::string_view name, std::string& v) override {
        if (JsonValue j = get(name)) {
            if (!j.isString()) wrong(name, "a string", j);
            v = std::string(j.string());
        }
    }
    void field(std::string_view name, Vec2& v) override { vec<2>(name, v); }
    void field(std::string_view name, Vec3& v) override { vec<3>(name, v); }
    void field(std::string_view name, Vec4& v) override { vec<4>(name, v); }
    void field(std::string_view name, std::vector<int>& v) override {
        if (JsonValue j = get(name)) {
            if (!j.isArray()) wrong(name, "a list of integers", j);
            // The list is read into a fresh vector that then replaces v as a whole; default
            // entries of the component are not kept or appended to.
            std::vector<int> out(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                if (!readInt(j[i], out[i])) wrong(name, "a list of integers", j);
            v = std::move(out);
        }
    }
    void field(std::string_view name, std::vector<float>& v) override {
        if (JsonValue j = get(name)) {
            if (!j.isArray()) wrong(name, "a list of numbers", j);
            std::vector<float> out(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                if (!readFloat(j[i], out[i], b_.numberLimit_)) {
                    // Looks at the entry that failed: a number can only have missed the range,
                    // anything else makes the whole list the wrong type.
                    if (j[i].isNumber()) b_.fail(at(name), outOfRange);
                    wrong(name, "a list of numbers", j);
                }
            v = std::move(out);
        }
    }
    void field(std::string_view name, std::vector<std::string>& v) override {
        if (JsonValue j = get(name)) {
            if (!j.isArray()) wrong(name, "a list of strings", j);
            std::vector<std::string> out;
            for (JsonValue e : j) {
                if (!e.isString()) wrong(name, "a list of strings", j);
                out.push_back(std::string(e.string()));
            }
            v = std::move(out);
        }
    }
    void field(std::string_view name, std::vector<Vec2>& v) override { vecList<2>(name, v); }
    void field(std::string_view name, std::vector<Vec3>& v) override { vecList<3>(name, v); }
    void field(std::string_view name, char16_t& v) override {
        if (JsonValue j = get(name)) {
            // The size counts bytes, so a character that UTF-8 encodes in two or more bytes is
            // refused; "A" passes, "é" does not.
            if (!j.isString() || std::string(j.string()).size() != 1) wrong(name, "a one-letter string", j);
            v = static_cast<char16_t>(std::string(j.string())[0]);
        }
    }
    // "left, center or right (or 0 to 2)": the message for a value that is none of them.
    static std::string allowed(std::span<const std::string_view> names) {
        std::string list;
        // The first name gets no separator, the last one " or ", those between a comma, so one
        // name alone prints without any.
        for (size_t i = 0; i < names.size(); ++i)
            list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
        return " (" + list + "; or 0 to " + std::to_string(names.size() - 1) + ")";
    }
    // Accepts either the number or the name. The position in names is the value, so reordering a
    // names list changes what existing scene files mean.
    void enumField(std::string_view name, int& v, std::span<const std::string_view> names) override {
        if (JsonValue j = get(name)) {
            if (j.isInteger()) {
                // A number beyond the named values would index past the game's tables.
                int x = 0;
                // With an empty names list there is no upper bound to check against, and any
                // number that fits an int is taken.
                if (!readInt(j, x) || (!names.empty() && (x < 0 || static_cast<size_t>(x) >= names.size())))
                    b_.fail(at(name), "unknown value " + integerText(j) + allowed(names));
                v = x;
                return;
            }
            if (j.isString()) {
                auto s = std::string(j.string());
                // Exact, case-sensitive match: with left, center, right, "center" gives 1 and
                // "Center" is an error.
                for (size_t i = 0; i < names.size(); ++i)
                    if (names[i] == s) {
                        v = static_cast<int>(i);
                        return;
                    }
                b_.fail(at(name), "unknown value \"" + s + "\"" + (names.empty() ? "" : allowed(names)));
            }
            wrong(name, "an enumeration value", j);
        }
    }
    void refField(std::string_view name, const RefSlot& slot) override {
        if (JsonValue j = get(name)) ref(name, npos, j, slot);
    }
    void refListField(std::string_view name, const RefListSlot& slot) override {
        if (JsonValue j = get(name)) {
            if (!j.isArray()) wrong(name, "a list of references", j);
            // The slots taken below wait in refs_ until all objects exist, so the list gets its
            // final size before the first one is taken; resizing it later could leave them
            // pointing at moved elements.
            slot.resize(slot.list, j.size());
            for (size_t i = 0; i < j.size(); ++i) ref(name, i, j[i], slot.element(slot.list, i));
        }
    }
    void structListField(std::string_view name, const StructListSlot& slot) override {
        if (JsonValue j = get(name)) {
            if (!j.isArray()) wrong(name, "a list", j);
            // Sized once up front for the same reason as a reference list: elements may hold
            // references whose slots are queued while later elements are still being read.
            slot.resize(slot.list, j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                JsonValue e = j[i];
                if (!e.isObject())
                    b_.fail(at(name) + "[" + std::to_string(i) + "]",
                            std::string("expected an object, found ") + typeName(e));
                // The inner visitor points back at this one to spell out its location, so it may
                // live only within this loop.
                JsonLoadVisitor inner(b_, e, *this, name, i);
                slot.visitElement(slot.list, i, inner);
                // An element has no "class" or "enabled" of its own, so each member its fields did
                // not ask for is an error.
                inner.finish({});
            }
        }
    }

private:
    // Every lookup of a field goes through here, since finish() reports whatever was not recorded.
    // Reading a member straight from obj_ would get it rejected as unknown.
    JsonValue get(std::string_view name) {
        JsonValue j = obj_.find(name);
        if (!j) return j;
        // The first 24 hits go into the fixed array and need no allocation; the 25th and later
        // ones spill into the vector, and found() searches both.
        if (foundCount_ < found_.size())
            found_[foundCount_++] = j;
        else
            moreFound_.push_back(j);
        return j;
    }
    bool found(JsonValue j) const {
        for (size_t i = 0; i < foundCount_; ++i)
            if (found_[i] == j) return true;
        return std::find(moreFound_.begin(), moreFound_.end(), j) != moreFound_.end();
    }
    std::string where() const { return prefix() + suffix(); }
    std::string at(std::string_view name) const { return where() + "." + std::string(name); }
    [[noreturn]] void wrong(std::string_view name, const char* expected, JsonValue found) {
        b_.fail(at(name), std::string("expected ") + expected + ", found " + typeName(found));
    }
    template <int N, class V>
    void vecList(std::string_view name, std::vector<V>& v) {
        if (JsonValue j = get(name)) {
            const char* expected = N == 2 ? "a list of [x, y] points" : "a list of [x, y, z] points";
            if (!j.isArray()) wrong(name, expected, j);
            std::vector<V> out(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                if (!readVec<N>(j[i], out[i], b_.numberLimit_)) {
                    // The length is checked again because readVec fails for a wrong length too:
                    // for N = 2, [1, 2000000] is out of range, while [1, 2, 3] is the wrong shape.
                    if (j[i].isArray() && j[i].size() == N && numbersOutOfRange(j[i])) b_.fail(at(name), outOfRange);
                    wrong(name, expected, j);
                }
            v = std::move(out);
        }
    }
    template <int N, class V>
    void vec(std::string_view name, V& v) {
        if (JsonValue j = get(name))
            if (!readVec<N>(j, v, b_.numberLimit_)) {
                if (j.isArray() && j.size() == N && numbersOutOfRange(j)) b_.fail(at(name), outOfRange);
                wrong(name, N == 2 ? "a list of 2 numbers" : N == 3 ? "a list of 3 numbers" : "a list of 4 numbers", j);
            }
    }
    // Marks a single reference, which has no index to show in its path.
    static constexpr size_t npos = static_cast<size_t>(-1);
    // The reference in field name (element index of a list of them, unless npos).
    void ref(std::string_view name, size_t index, JsonValue j, const RefSlot& slot) {
        // An explicit null empties the slot at once, unlike a missing member, which leaves it as
        // it was. Nothing is queued for it.
        if (j.isNull()) {
            slot.clear(slot.ref);
            return;
        }
        // Spelled out now, even without an error, because the chain of visitors it is built from
        // is gone by the time the reference is resolved.
        std::string field = suffix() + "." + std::string(name);
        if (index != npos) field += "[" + std::to_string(index) + "]";
        if (!j.isString())
            b_.fail(prefix() + field, std::string("expected a reference (an id string or null), found ") + typeName(j));
        const JsonLoadVisitor& top = root();
        // Only the target lookup is postponed. The token and the class name are views into the
        // JSON tree, which is why the tree has to outlive build().
        b_.refs_.push_back({slot, j.string(), top.owner_, top.name_, std::move(field)});
    }
    // Follows outer_ up to the component's own visitor, the only one with owner_ set; an element's
    // visitor must go through here to reach the object and class.
    const JsonLoadVisitor& root() const { return outer_ ? outer_->root() : *this; }
    // "<object path>: <class>", and the fields and list elements from there to this visitor.
    std::string prefix() const { return scenePath(root().owner_) + ": " + std::string(root().name_); }
    // Built from the outside in: element 0 of list "slots" inside element 2 of list "items" gives
    // ".items[2].slots[0]", and a component's own visitor gives an empty string.
    std::string suffix() const {
        return outer_ ? outer_->suffix() + "." + std::string(name_) + "[" + std::to_string(index_) + "]"
                      : std::string();
    }

    SceneBuilder& b_;
    JsonValue obj_;
    // Exactly one of owner_ and outer_ is set, depending on the constructor; index_ has a meaning
    // only together with outer_.
    const GameObject* owner_ = nullptr;
    const JsonLoadVisitor* outer_ = nullptr;
    std::string_view name_; // the class, or the list an element is in
    size_t index_ = 0;
    // The entries read as fields (a component has a few): the rest are unknown.
    std::array<JsonValue, 24> found_{};
    size_t foundCount_ = 0;
    std::vector<JsonValue> moreFound_;
};

void SceneBuilder::fail(const std::string& where, const std::string& what) const {
    throw SceneDataError(file_ + ": " + where + ": " + what);
}

// Works in a fixed order: all objects, then references, then the world matrices, then the
// contracts. The first error in any step throws, so no list of roots is returned.
std::vector<std::shared_ptr<GameObject>> SceneBuilder::build(JsonValue objects) {
    if (!objects.isArray()) fail("objects", std::string("expected a list of objects, found ") + typeName(objects));
    std::vector<std::shared_ptr<GameObject>> roots;
    roots.reserve(objects.size());
    for (JsonValue o : objects) roots.push_back(buildObject(o, nullptr, 1));
    // Waits until every object is built because a reference may name an object that comes later in
    // the file.
    for (auto& r : refs_) resolve(r);
    // The queued tokens point into the caller's tree, which need only last until this call
    // returns.
    refs_.clear();
    // Each number is in range, but scales multiply down the tree: each world matrix from its
    // parent's, as Transform::worldMatrix composes them.
    if (numberLimit_ < std::numeric_limits<float>::max()) {
        // A lambda cannot name itself, so it is handed itself as the first argument to recurse.
        // Parents come first, and each child reuses the matrix just computed.
        auto check = [&](auto& self, const GameObject& o, const glm::mat4* parent) -> void {
            const glm::mat4 m = parent ? *parent * o.transform().localMatrix() : o.transform().localMatrix();
            // The 1e30 bound stops well short of the float maximum of about 3.4e38. Six nested
            // objects with a scale of 1000000 reach 1e36, which is still finite but already
            // refused.
            bool finite = true;
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) finite = finite && std::isfinite(m[c][r]) && std::fabs(m[c][r]) <= 1e30f;
            if (!finite) fail(o.path(), "position, rotation and scale put the object out of range");
            for (auto& child : o.children_) self(self, *child, &m);
        };
        for (auto& root : roots) check(check, *root, nullptr);
    }
    // Comes last so that a contract sees the whole tree with its references assigned, and can look
    // at objects other than its own.
    if (checkContracts_)
        for (auto* c : components_) {
            SceneCheck check(objects_, file_, *c);
            c->checkScene(check);
        }
    return roots;
}

std::shared_ptr<GameObject> SceneBuilder::buildObject(JsonValue j, GameObject* parent, int depth) {
    // Messages name the object by its path; it is spelled out only when something fails.
    auto where = [&] { return parent ? scenePath(parent) + "/<object>" : std::string("<object>"); };
    if (!j.isObject()) fail(where(), std::string("expected an object, found ") + typeName(j));
    // Building, cloning and dumping walk the tree recursively; this bounds their stack.
    if (depth > kMaxSceneNesting)
        fail(where(), "objects nest deeper than " + std::to_string(kMaxSceneNesting) + " levels");
    // Must list every key read below; a new key that is handled but not listed here would be
    // rejected as unknown.
    static constexpr std::array<std::string_view, 9> keys{"name",     "id",    "tag",        "active",  "position",
                                                          "rotation", "scale", "components", "children"};
    // The name is read ahead of everything else so that later messages can give the object's real
    // path. Without one the object has an empty name.
    std::string name;
    if (JsonValue n = j.find("name")) {
        if (!n.isString()) fail(where() + ".name", std::string("expected a string, found ") + typeName(n));
        name = n.string();
    }
    auto obj = GameObject::make(world_, std::move(name));
    obj->parent_ = parent; // for paths in messages; the parent adopts it when it is built
    auto at = [&](std::string_view key) { return scenePath(obj.get()) + "." + std::string(key); };
    auto unknown = [&](JsonValue member) { return std::find(keys.begin(), keys.end(), member.key()) == keys.end(); };
    if (JsonValue extra = firstMemberByName(j, unknown)) fail(at(extra.key()), "unknown key");

    // Added before its children are built, which is what makes objects_ list a parent ahead of its
    // descendants.
    objects_.push_back(obj.get());
    // Gives an empty value for a missing key, so callers test the result before using it.
    auto str = [&](std::string_view key) -> JsonValue {
        JsonValue v = j.find(key);
        if (v && !v.isString()) fail(at(key), std::string("expected a string, found ") + typeName(v));
        return v;
    };
    const JsonValue id = str("id");
    if (const JsonValue tag = str("tag")) obj->setTag(std::string(tag.string()));
    // resolve() splits a token at '@' to find a component number, so an id containing one could
    // not be looked up as written.
    if (id && id.string().find('@') != std::string::npos) fail(at("id"), "an id may not contain '@'");
    // An empty id counts as no id: it is not registered, and several objects may have one. The
    // emplace both registers the id and detects a repeat.
    if (id && !id.string().empty() && !ids_.emplace(id.string(), obj.get()).second)
        fail(at("id"), "duplicate id \"" + std::string(id.string()) + "\"");
    if (JsonValue active = j.find("active")) {
        if (!active.isBool()) fail(at("active"), std::string("expected a bool, found ") + typeName(active));
        obj->activeSelf_ = active.boolean();
    }
    // Leaves out as it is when the key is missing, so the defaults set below apply: origin, no
    // rotation, scale 1.
    auto vec3 = [&](std::string_view key, Vec3& out) {
        if (JsonValue v = j.find(key)) {
            if (readVec<3>(v, out, numberLimit_)) return;
            if (v.isArray() && v.size() == 3 && numbersOutOfRange(v)) fail(at(key), outOfRange);
            fail(at(key), std::string("expected a list of 3 numbers, found ") + typeName(v));
        }
    };
    Vec3 p(0.0f), r(0.0f), s(1.0f);
    vec3("position", p);
    vec3("rotation", r);
    vec3("scale", s);
    obj->transform().setLocalPosition(p);
    obj->transform().setLocalEulerAngles(r);
    obj->transform().setLocalScale(s);

    if (JsonValue list = j.find("components")) {
        if (!list.isArray()) fail(at("components"), std::string("expected a list, found ") + typeName(list));
        // The extra place is for the transform, which sits in the same list as the other
        // components.
        obj->components_.reserve(1 + list.size());
        for (JsonValue cj : list) {
            JsonValue classField = cj.find("class");
            if (!classField || !classField.isString())
                fail(at("components"), "each component needs a \"class\" string");
            const std::string_view cls = classField.string();
            auto comp = world_.registry().create(cls);
            if (!comp) fail(scenePath(obj.get()), "unknown class \"" + std::string(cls) + "\"");
            JsonLoadVisitor v(*this, cj, *obj, cls);
            // owner_ is set only further down, so a component's fields() must not rely on its
            // object while loading.
            comp->fields(v);
            // "class" and "enabled" are read here rather than by the component, so they are passed
            // as known names.
            v.finish({"class", "enabled"});
            if (JsonValue e = cj.find("enabled")) {
                if (!e.isBool()) fail(scenePath(obj.get()) + ": " + std::string(cls) + ".enabled", "expected a bool");
                comp->enabled_ = e.boolean();
            }
            comp->owner_ = obj.get();
            // A plain pointer for later passes, taken before the move below hands ownership to the
            // object.
            components_.push_back(comp.get());
            obj->components_.push_back(std::move(comp));
        }
    }
    if (JsonValue list = j.find("children")) {
        if (!list.isArray()) fail(at("children"), std::string("expected a list, found ") + typeName(list));
        obj->children_.reserve(list.size());
        // Children follow the object's own components, so components_ ends up in the same
        // depth-first order as objects_.
        for (JsonValue cj : list) obj->children_.push_back(buildObject(cj, obj.get(), depth + 1));
    }
    return obj;
}

// Runs at most once per builder, on the first reference that is not an id, and needs objects_ to
// be complete by then.
void SceneBuilder::indexPaths() {
    pathsIndexed_ = true;
    for (GameObject* o : objects_) {
        std::string path = scenePath(o);
        // The first object with a path keeps the entry; a repeat only marks the path. Two roots
        // named "Enemy" are therefore no error until a reference uses "Enemy".
        if (!paths_.emplace(path, o).second) ambiguousPaths_.insert(std::move(path));
    }
}

std::string SceneBuilder::PendingRef::where() const { return scenePath(owner) + ": " + std::string(cls) + field; }

void SceneBuilder::resolve(const PendingRef& r) {
    std::string_view token = r.token;
    // Only tokens starting with '#' are offered to the external resolver. If it declines by
    // returning false, the token goes through the normal lookup below.
    if (external_ && !token.empty() && token[0] == '#' && external_(token, r.slot)) return;
    int nth = 0;
    std::string key(token);
    // Splits at the last '@': "door@2" becomes the key "door" with nth 2, and a plain "door" keeps
    // nth 0.
    if (auto at = key.rfind('@'); at != std::string::npos) {
        std::string digits = key.substr(at + 1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), nth);
        // The number must use up all the text after the '@'. "door@" fails as empty, "door@2x" on
        // the leftover "x", and "door@-1" parses but is negative.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || nth < 0)
            fail(r.where(), "bad reference \"" + key + "\" (expected \"id@N\" with N >= 0)");
        key = key.substr(0, at);
    }
    GameObject* target = nullptr;
    // Ids win over paths, so an id that equals another object's path hides that path.
    if (auto it = ids_.find(key); it != ids_.end()) {
        target = it->second;
    } else {
        // Most references name ids: the paths are only listed when one does not.
        if (!pathsIndexed_) indexPaths();
        if (auto pt = paths_.find(key); pt != paths_.end()) {
            if (ambiguousPaths_.count(key))
                fail(r.where(), "reference \"" + key + "\" names several objects; give the target an id");
            target = pt->second;
        }
    }
    if (!target) fail(r.where(), "reference \"" + std::string(r.token) + "\" names no object in this file");
    // Finding the object is not enough: the slot itself picks the component of its target class by
    // number and returns false if there is none.
    if (!r.slot.assignObject(r.slot.ref, target, nth))
        fail(r.where(),
             "object \"" + key + "\" has no " + std::string(r.slot.targetClass) +
                 (nth ? " number " + std::to_string(nth) : std::string()));
}

// Relies on the component knowing its object, which holds because contracts are checked after the
// tree is complete.
void SceneCheck::fail(const std::string& what) const {
    throw SceneDataError(file_ + ": " + component_.gameObject().path() + ": " + std::string(component_.className()) +
                         ": " + what);
}

// ---- writing ----

namespace {

// The counterpart of JsonLoadVisitor: the same fields() declarations drive it, writing each
// visited value under its name in the shape the loader reads. It holds only references to the
// output and the encoder, so both must outlive it.
class JsonSaveVisitor final : public FieldVisitor {
public:
    JsonSaveVisitor(json& out, const RefEncoder& enc) : out_(out), enc_(enc) {}
    void field(std::string_view n, bool& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, int& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, float& v) override { out_[std::string(n)] = floatJson(v); }
    void field(std::string_view n, std::string& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, Vec2& v) override { out_[std::string(n)] = vecJson(v); }
    void field(std::string_view n, Vec3& v) override { out_[std::string(n)] = vecJson(v); }
    void field(std::string_view n, Vec4& v) override { out_[std::string(n)] = vecJson(v); }
    void field(std::string_view n, std::vector<int>& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, std::vector<float>& v) override {
        json arr = json::array();
        for (float x : v) arr.push_back(floatJson(x));
        out_[std::string(n)] = std::move(arr);
    }
    void field(std::string_view n, std::vector<std::string>& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, std::vector<Vec2>& v) override { out_[std::string(n)] = vecListJson(v); }
    void field(std::string_view n, std::vector<Vec3>& v) override { out_[std::string(n)] = vecListJson(v); }
    void field(std::string_view n, char16_t& v) override {
        out_[std::string(n)] = std::string(1, static_cast<char>(v));
    }
    void enumField(std::string_view n, int& v, std::span<const std::string_view> names) override {
        // Names are preferred; a value outside the list is kept as a bare number instead of being
        // dropped. The loader takes such a number back only where the field lists no names.
        if (v >= 0 && static_cast<size_t>(v) < names.size())
            out_[std::string(n)] = std::string(names[static_cast<size_t>(v)]);
        else
            out_[std::string(n)] = v;
    }
    void refField(std::string_view n, const RefSlot& s) override { out_[std::string(n)] = one(s); }
    void refListField(std::string_view n, const RefListSlot& s) override {
        json arr = json::array();
        // Empty entries are written as null rather than skipped, so the remaining references keep
        // their positions.
        for (size_t i = 0; i < s.size(s.list); ++i) arr.push_back(one(s.element(s.list, i)));
        out_[std::string(n)] = std::move(arr);
    }
    void structListField(std::string_view n, const StructListSlot& s) override {
        json arr = json::array();
        for (size_t i = 0; i < s.size(s.list); ++i) {
            // The element is filled through a reference to e, so it may be moved into the array
            // only after visitElement has returned.
            json e = json::object();
            JsonSaveVisitor inner(e, enc_);
            s.visitElement(s.list, i, inner);
            arr.push_back(std::move(e));
        }
        out_[std::string(n)] = std::move(arr);
    }

private:
    template <class V>
    static json vecListJson(const std::vector<V>& list) {
        json arr = json::array();
        for (auto& p : list) arr.push_back(vecJson(p));
        return arr;
    }
    json one(const RefSlot& s) {
        GameObject* o = s.object(s.ref);
        // An empty reference becomes a JSON null, which the loader turns back into a cleared slot;
        // the encoder is not called for it.
        if (!o) return nullptr;
        return enc_(o, s.component(s.ref));
    }
    json& out_;
    const RefEncoder& enc_;
};

} // namespace

// Takes the component as non-const because fields() hands out mutable references, though saving
// only reads them.
json saveComponent(Component& c, const RefEncoder& encode) {
    json out = json::object();
    out["class"] = std::string(c.className());
    if (!c.enabled()) out["enabled"] = false;
    JsonSaveVisitor v(out, encode);
    c.fields(v);
    return out;
}

json saveObject(const GameObject& obj, const RefEncoder& encode) {
    json out = json::object();
    out["name"] = obj.name();
    // Tag, active and enabled are left out at their usual values, and the loader leaves a missing
    // one as the new object has it. No id is written, so how references find their targets is up
    // to the encoder.
    if (obj.tag() != "Untagged") out["tag"] = obj.tag();
    if (!obj.activeSelf()) out["active"] = false;
    const Transform& t = obj.transform();
    out["position"] = vecJson(t.localPosition());
    out["rotation"] = vecJson(t.localEulerAngles());
    out["scale"] = vecJson(t.localScale());
    json comps = json::array();
    for (auto& c : obj.components()) {
        // The transform is in the component list, but its values are already written as position,
        // rotation and scale above. Components marked destroyed are left out.
        if (c.get() == &t || c->isDestroyed()) continue;
        comps.push_back(saveComponent(*c, encode));
    }
    if (!comps.empty()) out["components"] = std::move(comps);
    json kids = json::array();
    // Skipping a destroyed child drops its whole subtree, since the recursion never enters it.
    for (auto& ch : obj.children())
        if (!ch->isDestroyed()) kids.push_back(saveObject(*ch, encode));
    if (!kids.empty()) out["children"] = std::move(kids);
    return out;
}

} // namespace eng
