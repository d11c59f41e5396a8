// Text components from scene data: fields by name, alignment by its name, and a reference to
// the shared base that accepts an overlay text or a 3D label alike.
#include "platform/Text.hpp"

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

// Holds references typed to the shared base, so one list can take both kinds of text.
class LabelHolder final : public eng::Component {
    ENG_COMPONENT(LabelHolder)
public:
    bool isBehaviour() const override { return false; }
    // The string is the key the scene data uses for this list.
    void fields(eng::FieldVisitor& f) override { f("labels", labels); }
    std::vector<eng::Ref<eng::TextComponent>> labels;
};

TEST(Text, LoadsFieldsAndTakesEitherKindThroughTheBase) {
    TestWorld tw;
    tw.world.registry().add<LabelHolder>();
    ASSERT_TRUE(tw.load(R"({"objects":[
      {"name":"Score","id":"s","components":[{"class":"TextMesh","text":"10","alignment":"right","color":[1,0,0,1]}]},
      {"name":"Counter","id":"c","components":[{"class":"Text","text":"0","fontSize":48}]},
      {"name":"Holder","components":[{"class":"LabelHolder","labels":["s","c"]}]}]})"))
        << tw.errors.front();
    auto* holder = tw.at("Holder")->getComponent<LabelHolder>();
    ASSERT_EQ(holder->labels.size(), 2u);
    // The reference only knows the base type. The cast gives null unless id "s" led to the 3D
    // label, so it is checked before use.
    auto* mesh = dynamic_cast<eng::TextMesh*>(holder->labels[0].get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->text(), "10");
    EXPECT_EQ(mesh->alignment, eng::TextAlignment::Right);
    // The scene leaves out the font size, so the class default stays in place.
    EXPECT_EQ(mesh->fontSize, eng::TextMesh::kDefaultFontSize);
    // Written through the base reference and read back from Counter's own component, which shows
    // that both are the same object.
    holder->labels[1]->setText("7");
    auto* text = tw.at("Counter")->getComponent<eng::Text>();
    EXPECT_EQ(text->text(), "7");
    EXPECT_EQ(text->fontSize, 48.0f);
    EXPECT_EQ(text->alignment, eng::TextAlignment::Center);
}

TEST(Text, UnknownAlignmentIsRejectedAtLoad) {
    TestWorld tw;
    EXPECT_FALSE(tw.load(R"({"objects":[{"name":"L","components":[{"class":"Text","alignment":"middle"}]}]})"));
    // Asserted first, because the next check reads errors[0].
    ASSERT_EQ(tw.errors.size(), 1u);
    // The message leads with the object's name, then class and field, then the rejected value and
    // the accepted ones. Searching for it allows other text around it.
    EXPECT_NE(tw.errors[0].find("L: Text.alignment: unknown value \"middle\" (left, center or right; or 0 to 2)"),
              std::string::npos)
        << tw.errors[0];
}

} // namespace
