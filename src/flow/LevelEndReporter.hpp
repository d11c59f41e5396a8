// Level content's way to end a level: a win or a fail, reported after a delay, when a tagged
// object enters a trigger on this object, or through the ReportWin / ReportFail operations.
// Reports go through the level's LevelEvents (which lets a level end once) to GameManager,
// and a win that GameManager takes writes the three progress keys.
#pragma once
#include <string>

#include "platform/Component.hpp"

class LevelEndReporter : public eng::Component {
    ENG_COMPONENT(LevelEndReporter)
public:
    float winAfterSeconds = 0.0f;  // > 0: report a win this many scaled seconds after start
    float failAfterSeconds = 0.0f; // > 0: report a fail this many scaled seconds after start
    std::string winTag;            // non-empty: an object with this tag entering a trigger here wins
    std::string failTag;           // non-empty: ... fails

    // Operations for scene events (buttons, animation events, timed calls).
    void ReportWin();
    void ReportFail();

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void start() override;
    void triggerEnter(eng::Collider& other) override;

private:
    // Subscribed to the level hub: the level has ended, tell the manager.
    void forwardWin();
    void forwardFail();
    void writeProgressAfterWin() const;
    bool subscribed_ = false;
};
