// Finish scoring: once asked (winPointCalculate), counts every pair of a target outfit item and
// a worn item with the same object name, and on every fixed step writes the three result
// labels from that count. Scene singleton.
#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/Text.hpp"

class GameWinPointCalculate : public eng::Component {
    ENG_COMPONENT(GameWinPointCalculate)
public:
    static constexpr std::string_view kLoadChecks =
        "`textOne`, `textTwo` and `textTree` are set, and no entry of `targetSkinies` is empty.";
    std::vector<eng::Ref<eng::GameObject>> targetSkinies; // only their names are used
    bool winPointCalculate = false;                       // count once at the next fixed step
    eng::Ref<eng::TextMesh> textOne;
    eng::Ref<eng::TextMesh> textTwo;
    eng::Ref<eng::TextMesh> textTree;
    int pointCount = 0;

    static inline eng::Ref<GameWinPointCalculate> Instance;

    void fields(eng::FieldVisitor& f) override;
    void created() override;
    void fixedStep() override;
    void checkScene(eng::SceneCheck& check) const override;

private:
    void countMatches();
    void writeLabels();
};
