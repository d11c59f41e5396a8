// The scene files' fast reader must give what the general JSON reader gives, value for value and
// message for message, whichever of the two ends up reading a text.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/AssetRead.hpp"
#include "platform/JsonText.hpp"
#include "platform/JsonTreeReader.hpp"

namespace {

using eng::JsonTree;
using eng::JsonType;
using eng::JsonValue;

// Equal types and values, numbers to the bit; members by name (the general reader lists them in
// name order, the fast one in file order).
::testing::AssertionResult same(JsonValue a, JsonValue b, const std::string& at = "$") {
    // Must come first: the cases below read both values through the accessor of a's type. It also
    // means that Integer and Unsigned count as different even for equal values.
    if (a.type() != b.type()) return ::testing::AssertionFailure() << at << ": types differ";
    switch (a.type()) {
        case JsonType::Null:
            return ::testing::AssertionSuccess();
        case JsonType::Bool:
            if (a.boolean() != b.boolean()) return ::testing::AssertionFailure() << at << ": bools differ";
            return ::testing::AssertionSuccess();
        case JsonType::Integer:
        case JsonType::Unsigned:
            if (a.integer() != b.integer()) return ::testing::AssertionFailure() << at << ": integers differ";
            return ::testing::AssertionSuccess();
        case JsonType::Float:
            // Comparing bits instead of using == tells -0.0 from 0.0 and shows a result that is
            // off by the last rounding step.
            if (std::bit_cast<std::uint64_t>(a.number()) != std::bit_cast<std::uint64_t>(b.number()))
                return ::testing::AssertionFailure() << at << ": " << a.number() << " vs " << b.number();
            return ::testing::AssertionSuccess();
        case JsonType::String:
            if (a.string() != b.string()) return ::testing::AssertionFailure() << at << ": strings differ";
            return ::testing::AssertionSuccess();
        case JsonType::Array:
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
            // Each level adds to the path in at, so a failure names the spot, such as
            // $.objects[0].name.
            for (std::size_t i = 0; i < a.size(); ++i)
                if (auto r = same(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
            return ::testing::AssertionSuccess();
        case JsonType::Object:
            // With equal counts it is enough to look up a's names in b, as long as a lists no name
            // twice; a member found only in b would make the counts differ.
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member counts differ";
            for (JsonValue m : a) {
                JsonValue other = b.find(m.key());
                if (!other) return ::testing::AssertionFailure() << at << "." << m.key() << ": missing";
                if (auto r = same(m, other, at + "." + std::string(m.key())); !r) return r;
            }
            return ::testing::AssertionSuccess();
    }
    // Reached only when the type is none of those listed, so a type added later fails here instead
    // of passing unchecked.
    return ::testing::AssertionFailure() << at << ": unknown type";
}

// The general reader's verdict on text, as a tree.
bool readGenerally(const std::string& text, JsonTree& out, std::string& problem) {
    // This document is gone when the function returns, while the callers go on reading out. The
    // tree must therefore not depend on it.
    nlohmann::json document;
    if (!eng::parseJsonText(text, document, problem)) return false;
    out = JsonTree::of(document);
    return true;
}

// Calls the fast reader directly, without the fallback, because falling back would give right
// values and hide that a shipped scene had become slow to load.
TEST(JsonTree, TheShippedScenesAreReadFastToTheValuesTheGeneralReaderGives) {
    // The list is start, then level1 to level8. A scene added to the assets is not covered until
    // it is added here.
    std::vector<std::string> files{"start"};
    for (int level = 1; level <= 8; ++level) files.push_back("level" + std::to_string(level));
    for (const auto& name : files) {
        SCOPED_TRACE(name);
        const auto read = eng::readAsset(RUNNER_SOURCE_DIR "/assets/" + name + ".json", eng::kMaxSceneBytes);
        ASSERT_EQ(read.status, eng::AssetReadStatus::Read);
        JsonTree fast, general;
        std::string problem;
        ASSERT_TRUE(eng::JsonTreeReader::read(read.text, eng::kMaxJsonDepth, fast)); // not left to the slow reader
        ASSERT_TRUE(readGenerally(read.text, general, problem)) << problem;
        EXPECT_TRUE(same(fast.root(), general.root()));
    }
}

// Goes through parseJsonTree, the entry that may hand a text to the general reader, and compares
// verdict, values and message with the general reader run on its own.
TEST(JsonTree, EveryTextGivesTheGeneralReadersValuesOrItsMessage) {
    // One text at 128 nested arrays and one at 129, on either side of the depth limit.
    const std::string deep = std::string(128, '[') + std::string(128, ']');
    const std::string tooDeep = std::string(129, '[') + std::string(129, ']');
    // Many numbers come in pairs around a bound. 18446744073709551615 is the largest unsigned
    // 64-bit value and -9223372036854775808 the smallest signed one; the next row goes one past
    // both. 9007199254740993.0 is 2 to the 53rd plus 1, which no double holds: it lies midway
    // between two and rounds to the even one, 9007199254740992. 1e-400 is too small for a double,
    // 1e400 too large.
    const std::string cases[] = {
        // numbers: kinds, signs, bounds, and where a double rounds
        "[0, -0, 1, -1, 4294967296, -2147483649, 18446744073709551615, -9223372036854775808]",
        "[18446744073709551616, -9223372036854775809, 123456789012345678901234567890]",
        "[0.0, -0.0, 1.5, 0.1, 0.2, 0.3, 1e2, 1E-2, 2.5e+3, 0.30000000000000004, 9007199254740993.0]",
        "[1e22, 1e23, 1.7976931348623157e308, 2.2250738585072011e-308, 4.9e-324, 1e-400, 0e999]",
        "[0.000001234567890123456789, 123456.789e-10, 1.00000000000000000000001]", "1e400", "-1e400", "[1.]", "[.5]",
        "[01]", "[1e]", "[+1]", "[-]", "[NaN]", "[Infinity]",
        // strings: escapes, characters beyond ASCII, bad bytes
        R"(["a\nb\t\"c\"\\ \/ \b\f\r"])", R"(["\u0041\u00e9\u20ac\ud83d\ude00"])", R"(["\u0000"])", "[\"\xc3\xa9\"]",
        "[\"\xff\"]", "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", R"(["\udc00"])", R"(["\ud800"])", "[\"a\x01\"]",
        "[\"a\nb\"]", R"(["\x"])", "[\"abc]",
        // structure
        R"({"a": 1, "a": 2})", R"({"b": {"x": 1, "x": [2]}, "a": 0})", "[1,]", R"({"a": 1,})", "[1] // note", "[1] x",
        "[1]\0[2]", "", "   ", "\xef\xbb\xbf[1]", "[true, false, null]", "[tru]", "{\"a\" 1}",
        R"({"k": {"objects": [{"name": "A", "components": []}]}, "e": {}, "l": []})", deep, tooDeep};
    for (const std::string& text : cases) {
        // Cut to 80 characters because the bracket texts would fill the output.
        SCOPED_TRACE(text.size() > 80 ? text.substr(0, 80) : text);
        JsonTree tree, general;
        std::string problem, generalProblem;
        const bool ok = eng::parseJsonTree(text, tree, problem);
        const bool generalOk = readGenerally(text, general, generalProblem);
        // Stops here on a different verdict, since values or messages can be compared only if both
        // readers accepted or both refused.
        ASSERT_EQ(ok, generalOk) << problem << " / " << generalProblem;
        if (ok)
            EXPECT_TRUE(same(tree.root(), general.root()));
        else
            EXPECT_EQ(problem, generalProblem);
    }
}

// Texts one edit away from a scene-like document: whichever reader takes each, the verdict, the
// values and the message must be the general reader's.
TEST(JsonTree, MangledTextsGetTheGeneralReadersVerdict) {
    // Small, but with an escaped quote, a negative and an exponent number, empty containers, null
    // and both booleans, so that an edit can land in most kinds of token.
    const std::string document =
        R"({"objects": [{"name": "A \"1\"", "id": "a", "active": false, "position": [1, -2.5, 3e1],)"
        R"( "components": [{"class": "C", "list": [], "more": {}, "n": null, "t": true}]}], "name": "s"})";
    // Mostly characters that mean something in JSON, so an edit often yields a text that is nearly
    // valid. \x01 may not stand unescaped in a string, and \xc3 starts a two-byte UTF-8 character
    // that an edit leaves unfinished.
    const std::string alphabet = "{}[]\",:\\/ \t\n-+.0123456789eEtrufalsn\x01\x7f\xc3";
    // The fixed seed gives the same 4000 texts in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 4000; ++i) {
        std::string text = document;
        // One or two edits per text. The second works on the result of the first and may undo it.
        for (int edits = 1 + static_cast<int>(random() % 2); edits > 0; --edits) {
            // The text cannot become empty: at most two characters are erased from a much longer
            // document, so the remainder never divides by zero.
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                    break;
                default:
                    text.erase(at, 1);
            }
        }
        SCOPED_TRACE(text);
        JsonTree tree, general;
        std::string problem, generalProblem;
        const bool ok = eng::parseJsonTree(text, tree, problem);
        // ASSERT ends the test at the first text that differs; the trace above shows that text.
        ASSERT_EQ(ok, readGenerally(text, general, generalProblem)) << problem << " / " << generalProblem;
        if (ok)
            ASSERT_TRUE(same(tree.root(), general.root()));
        else
            ASSERT_EQ(problem, generalProblem);
    }
}

// Decimals the way scene files write them, and beyond: every one the fast reader takes must be
// the double that strtod gives (the general reader's conversion).
TEST(JsonTree, DecimalsAreTheDoublesStrtodGives) {
    // Seeded with a constant, so the same 20000 numbers are tried each time.
    std::mt19937_64 random(20261225);
    int takenFast = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string number = random() % 2 ? "-" : "";
        // Both run from 0 to 9, so a number has at most 18 digits before its exponent.
        const auto whole = random() % 10, fraction = random() % 10; // digits on each side of the point
        // No whole digits means a single 0. Otherwise the first digit is 1 to 9, because JSON
        // forbids leading zeros; the loop below starts at 1 since that digit is already written.
        number += whole == 0 ? '0' : static_cast<char>('1' + random() % 9);
        for (std::uint64_t d = 1; d < whole; ++d) number += static_cast<char>('0' + random() % 10);
        // The point is left out when no digit follows it, as "1." is not JSON.
        if (fraction > 0) number += '.';
        for (std::uint64_t d = 0; d < fraction; ++d) number += static_cast<char>('0' + random() % 10);
        // About a third get an exponent, from -30 to 30.
        if (random() % 3 == 0) number += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        SCOPED_TRACE(number);
        JsonTree tree;
        // The fast reader may decline a number and leave it to the general one. That is no error,
        // but it is not counted as taken.
        if (!eng::JsonTreeReader::read("[" + number + "]", eng::kMaxJsonDepth, tree)) continue;
        ++takenFast;
        const double expected = std::strtod(number.c_str(), nullptr);
        // Without a point or exponent the number is whole, and the sign alone decides its kind:
        // "-0" is Integer, "0" is Unsigned. For whole numbers only the type is checked here.
        ASSERT_EQ(tree.root()[0].type(),
                  number.find_first_of(".e") == std::string::npos
                      ? (number[0] == '-' ? JsonType::Integer : JsonType::Unsigned)
                      : JsonType::Float);
        if (tree.root()[0].type() == JsonType::Float) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(tree.root()[0].number()), std::bit_cast<std::uint64_t>(expected));
        }
    }
    // Without this floor, a fast reader that declined everything would skip every check above and
    // pass. At least 19001 of the 20000 must be taken.
    EXPECT_GT(takenFast, 19000);
}

} // namespace
