// docs/components.md is the designer's list of classes and fields; it must match the code.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/FieldListing.hpp"
#include "support/TestWorld.hpp"

// Holds the component document against the registry of a fresh test world. One test compares the
// whole text with the generated listing, and another parses the document by itself so that a gap
// in the generator can't hide. The rest look for particular entries in the listing and for a
// description of each scene check.
TEST(ComponentListing, DocsListEveryClassAsTheCodeDeclaresIt) {
    testing_support::TestWorld t;
    std::ifstream in(RUNNER_SOURCE_DIR "/docs/components.md");
    std::stringstream doc;
    doc << in.rdbuf();
    EXPECT_EQ(doc.str(), eng::listComponents(t.world.registry()))
        << "docs/components.md is stale: regenerate it with `build/runner --components > docs/components.md`";
}

TEST(ComponentListing, ShowsNestedListsAndEnumNames) {
    testing_support::TestWorld t;
    std::string listing = eng::listComponents(t.world.registry());
    EXPECT_NE(listing.find("| `clips[].events[].operation` | string |"), std::string::npos);
    EXPECT_NE(listing.find("one of c1Dress, c1Hair"), std::string::npos);
}

TEST(ComponentListing, DocsNameEveryRegisteredClassWithEachOperationItPublishes) {
    // Read apart from the generator: what a button may bind must be findable under its class.
    testing_support::TestWorld t;
    std::ifstream in(RUNNER_SOURCE_DIR "/docs/components.md");
    std::map<std::string, std::string> sections; // class -> its text
    std::string line, current;
    // Text before the first class heading is dropped. A deeper heading such as "### " doesn't
    // match the prefix, so it stays in the text of its class.
    while (std::getline(in, line)) {
        if (line.starts_with("## "))
            current = line.substr(3);
        else if (!current.empty())
            sections[current] += line + "\n";
    }
    const auto names = t.world.registry().names();
    // Equal counts, together with the lookup of each name below, rule out both missing and surplus
    // sections.
    EXPECT_EQ(sections.size(), names.size()) << "a section for a class that is not registered";
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sections.count(name)) << "no section";
        const std::string& text = sections[name];
        auto ops = t.world.registry().create(name)->operations();
        // The leading newline ties the match to the start of a line, so the word inside a sentence
        // doesn't count.
        auto listed = text.find("\nOperations: ");
        EXPECT_EQ(listed != std::string::npos, !ops.empty());
        // The search starts at the operations line, so a field of the same name listed above it
        // can't satisfy the check.
        for (const eng::Operation& op : ops)
            EXPECT_NE(text.find("`" + std::string(op.name) + "`", listed), std::string::npos) << op.name;
    }
}

TEST(ComponentListing, EveryClassThatChecksItsSceneSaysWhat) {
    testing_support::TestWorld t;
    const auto& registry = t.world.registry();
    // Without this an empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(registry.classesThatCheckTheirScene().empty());
    for (const auto& name : registry.classesThatCheckTheirScene())
        EXPECT_FALSE(registry.loadChecks(name).empty()) << name << " has a checkScene but no kLoadChecks";
}
