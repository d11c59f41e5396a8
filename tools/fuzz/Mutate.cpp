// Mutation tables: extremes are the values that broke the loader and the game before.
#include "Mutate.hpp"

#include <sstream>
#include <vector>

namespace fuzz {

using nlohmann::json;

// The state moves by a fixed step and the mixing works on a copy, so the sequence depends on the
// seed alone; unsigned wrap-around is part of the arithmetic. Every mutation draws from this one
// stream, so adding, removing or reordering a draw changes all that follows it in the case.
std::uint64_t Rng::next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

// Kept as text so that the JSON parser picks the type: 2147483648 becomes an integer, 1e6 a float,
// and 18446744073709551616, one past the largest 64-bit unsigned value, falls back to a float.
const char* const kNumberTexts[] = {"1e999",
                                    "-1e999",
                                    "3.4e38",
                                    "-3.4e38",
                                    "1e-45",
                                    "-0",
                                    "0",
                                    "1e38",
                                    "-1e38",
                                    "1e6",
                                    "-1e6",
                                    "1e-9",
                                    "2147483647",
                                    "-2147483648",
                                    "2147483648",
                                    "4294967299",
                                    "9223372036854775807",
                                    "18446744073709551616",
                                    "0.5",
                                    "-1",
                                    "1e300",
                                    "1000001",
                                    "999999",
                                    "-999999",
                                    "1e-6",
                                    "0.0001"};
const char* const kStrings[] = {"",        "\x1b[31m", "\x1b]0;title\x07", "\xff\xfe", "a/b/c", "@1",
                                "x@99999", "#c:0",     "Untagged",         "heart",    "null"};

json extremeNumber(Rng& rng) {
    // Parsed from text so 1e999 is not representable here: the text mutation covers it.
    const char* t = kNumberTexts[rng.below(std::size(kNumberTexts))];
    // With exceptions off, a number too large for a double comes back as a discarded value instead
    // of throwing. 1e999 and -1e999 therefore both end as 3.4e38 on the next line.
    auto j = json::parse(t, nullptr, false);
    return j.is_discarded() ? json(3.4e38) : j;
}

// Does not look at the value being replaced, so the new one can by chance have the same type. refs
// holds the ids found in the scene, which makes case 5 a well-formed reference to a different
// object.
json otherType(Rng& rng, const json& refs) {
    switch (rng.below(7)) {
        case 0:
            return nullptr;
        case 1:
            return rng.chance(50);
        case 2:
            return json::object();
        case 3:
            return json::array();
        case 4:
            return kStrings[rng.below(std::size(kStrings))];
        case 5:
            return refs.empty() ? json("nowhere") : refs[rng.below(refs.size())];
        default:
            return extremeNumber(rng);
    }
}

// Every value in the tree, depth-first, as pointers into it.
void collect(json& j, std::vector<json*>& out) {
    // The root goes in first, so the list is never empty and mutateTree can pick from it without a
    // check. The pointers hold only until a container in the tree changes, which is why each
    // mutation collects afresh.
    out.push_back(&j);
    if (j.is_object())
        for (auto& [k, v] : j.items()) collect(v, out);
    else if (j.is_array())
        for (auto& v : j) collect(v, out);
}

// Only string values under the key "id" count, at any depth. Duplicates are kept.
void collectIds(const json& j, json& ids) {
    if (j.is_object()) {
        if (auto it = j.find("id"); it != j.end() && it->is_string()) ids.push_back(*it);
        for (auto& [k, v] : j.items()) collectIds(v, ids);
    } else if (j.is_array()) {
        for (auto& v : j) collectIds(v, ids);
    }
}

// Makes one attempt at a change in place. The node is picked before the kind of change, so when
// the two do not fit, such as a key drop on a number, the scene stays as it is.
void mutateTree(json& scene, Rng& rng, const json& ids) {
    std::vector<json*> nodes;
    collect(scene, nodes);
    json& n = *nodes[rng.below(nodes.size())];
    switch (rng.below(8)) {
        case 0:
        case 1: { // a number to an extreme
            std::vector<json*> numbers;
            for (json* p : nodes)
                if (p->is_number()) numbers.push_back(p);
            // The right side of an assignment is evaluated first, so extremeNumber takes its draw
            // before the target is picked.
            if (!numbers.empty()) *numbers[rng.below(numbers.size())] = extremeNumber(rng);
            break;
        }
        case 2: // a value of another type (or a reference to another object)
            // The picked node can be the root itself, after which the scene may no longer be an
            // object; later mutations check types before they touch anything.
            n = otherType(rng, ids);
            break;
        case 3: // a key dropped
            if (n.is_object() && !n.empty()) {
                auto it = n.begin();
                std::advance(it, static_cast<long>(rng.below(n.size())));
                n.erase(it);
            }
            break;
        case 4: // a list element duplicated (ids then clash) or dropped
            if (n.is_array() && !n.empty()) {
                const std::size_t i = rng.below(n.size());
                if (rng.chance(50))
                    n.push_back(n[i]);
                else
                    n.erase(i);
            }
            break;
        case 5: { // deep nesting of children, within the limits (far past them: deepText)
            json deep = json::array({{{"name", "deep"}}});
            // Gives 10 to 59 wrappings. Each one puts the list so far under the children of a new
            // object, so the innermost object is made first and deep[0] ends as the outermost.
            const std::size_t levels = 10 + rng.below(50);
            for (std::size_t i = 0; i < levels; ++i) deep = json::array({{{"name", "deep"}, {"children", deep}}});
            if (scene.contains("objects") && scene["objects"].is_array()) scene["objects"].push_back(deep[0]);
            break;
        }
        case 6: // a string to a hostile one
            if (n.is_string()) n = kStrings[rng.below(std::size(kStrings))];
            break;
        default: { // an unknown key
            // The control character in the key is escaped when the tree is written out, so the
            // file stays valid JSON.
            if (n.is_object()) n["fuzz\x01"] = 1;
            break;
        }
    }
}

// Children nested thousands deep, as text: copying such a tree here would overflow our stack.
std::string deepText(std::string text, Rng& rng) {
    // Matches only compact text without spaces, which is what mutateScene's dump produces. Text
    // without an objects list is returned unchanged.
    const std::size_t at = text.find("\"objects\":[");
    if (at == std::string::npos) return text;
    // Gives 60 to 8059 levels, starting just above the deepest nesting mutateTree wraps.
    const std::size_t levels = 60 + rng.below(8000);
    std::string chain;
    chain.reserve(levels * 40);
    for (std::size_t i = 0; i < levels; ++i) chain += R"({"name":"deep","children":[)";
    for (std::size_t i = 0; i < levels; ++i) chain += "]}";
    // The searched text is 11 characters long, so at + 11 is the first place inside the list. A
    // comma is needed only when an element follows; before a closing bracket it would break the
    // JSON.
    text.insert(at + 11, chain + (text[at + 11] == ']' ? "" : ","));
    return text;
}

// Breaks the text without regard to its syntax, so the result is often not parseable. Empty text
// returns at once because the byte change needs a character to overwrite.
std::string mutateText(std::string text, Rng& rng) {
    if (text.empty()) return text;
    const std::size_t at = rng.below(text.size());
    switch (rng.below(4)) {
        case 0:
            text.resize(at); // truncated
            break;
        case 1: { // a number spelled past a double
            // Searches from the random place onwards: [12] hit at the 1 becomes [1e999,12]. With
            // no digit left the text stays unchanged.
            const std::size_t digit = text.find_first_of("0123456789", at);
            if (digit != std::string::npos) text.insert(digit, "1e999,");
            break;
        }
        case 2:
            text[at] = static_cast<char>(rng.below(256)); // one byte
            break;
        default:
            text.insert(at, std::string(1 + rng.below(3), '['));
            break;
    }
    return text;
}

} // namespace

std::string mutateScene(const json& original, Rng& rng) {
    json scene = original;
    json ids = json::array();
    // Collected once, before any change, so a later mutation can still insert a reference to an
    // object that an earlier one removed.
    collectIds(scene, ids);
    const std::size_t count = 1 + rng.below(4);
    for (std::size_t i = 0; i < count; ++i) mutateTree(scene, rng, ids);
    // Some of the inserted strings are not valid UTF-8, on which a strict dump would throw; here
    // the bad bytes become replacement characters.
    std::string text = scene.dump(-1, ' ', false, json::error_handler_t::replace);
    if (rng.chance(5)) text = deepText(std::move(text), rng);
    return rng.chance(20) ? mutateText(std::move(text), rng) : text;
}

std::string mutateScript(const std::string& script, Rng& rng) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const char* const kLines[] = {
        "0 screen 1e-45 1920",
        "0 screen 1080 1e-45",
        "0 screen 16384 16384",
        "0 screen 1 1",
        "5 move 3.4e38 -3.4e38",
        "5 down 1e5 -1e5",
        "5 down nan 3",
        "7 dt 1e-9",
        "7 dt 1e38",
        "7 dt 0",
        "0 seed 18446744073709551615",
        "9223372036854775807 up",
        "3 keyup \x1b[2J",
        "3 \xff\xfe",
        "1 up\r",
        "2 cancel",
        "4 move -1e5 1e5",
        "0 screen 0 0",
    };
    const std::size_t edits = 1 + rng.below(6);
    for (std::size_t e = 0; e < edits; ++e) {
        // One more than the line count, so that an insertion can land after the last line. Erasing
        // and changing have to rule that position out, and on an empty script only insertion has
        // an effect.
        const std::size_t i = rng.below(lines.size() + 1);
        switch (rng.below(3)) {
            case 0:
                lines.insert(lines.begin() + static_cast<long>(i), kLines[rng.below(std::size(kLines))]);
                break;
            case 1:
                if (i < lines.size()) lines.erase(lines.begin() + static_cast<long>(i));
                break;
            default:
                if (i < lines.size()) lines[i] = mutateText(lines[i], rng);
                break;
        }
    }
    std::string out;
    // Each line gets a newline, including a last one that had none in the input.
    for (auto& l : lines) out += l + "\n";
    return out;
}

std::string makeSettings(Rng& rng) {
    const char* const kKeys[] = {"kacincilevel", "playerLoopCount", "", "\x1b[0m", "level"};
    const char* const kValues[] = {"1",          "0",     "-1",  "8",     "9",    "2147483647", "-2147483648",
                                   "2147483648", "1e999", "1.5", "\"3\"", "null", "[]",         "{}"};
    // One in five is a run of 1000 to 5999 open brackets, one in five an object without its
    // closing brace, and the rest are closed objects of one to four entries in which a key may
    // repeat.
    switch (rng.below(5)) {
        case 0:
            return std::string(1000 + rng.below(5000), '[');
        case 1:
            return "{\"kacincilevel\": " + std::string(kValues[rng.below(std::size(kValues))]);
        default: {
            std::string text = "{";
            const std::size_t n = 1 + rng.below(4);
            for (std::size_t i = 0; i < n; ++i) {
                if (i) text += ", ";
                // Keys go through dump to be quoted and escaped, while values are pasted raw so
                // that 1e999 reaches the file as spelled.
                text += json(kKeys[rng.below(std::size(kKeys))]).dump(-1, ' ', false, json::error_handler_t::replace);
                text += ": ";
                text += kValues[rng.below(std::size(kValues))];
            }
            return text + "}";
        }
    }
}

} // namespace fuzz
