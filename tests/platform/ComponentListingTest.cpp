// docs/components.md is the designer's list of classes and fields; it must match the code.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/FieldListing.hpp"
#include "support/TestWorld.hpp"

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
