// Slow motion after a hit: lowers the time scale and the fixed step length in the same
// proportion (so physics keeps its steps per real second) and restores both after a
// scaled-time delay. The guards make overlapping starts and late stops harmless.
#pragma once
#include "platform/Component.hpp"

class TimeManager : public eng::Component {
    ENG_COMPONENT(TimeManager)
public:
    static constexpr std::string_view kLoadChecks = "`slowMotionTimeScale` above 0.";
    float slowMotionTimeScale = 0.0f;
    float startTimeScale = 0.0f;
    float startFixedDeltTİme = 0.0f;
    bool oneTime = false;
    bool twoTime = false;

    static inline eng::Ref<TimeManager> Instance;

    // Slows time unless already slow; normal time returns runTime scaled seconds later.
    void StartSlowMotion(float runTime);
    // Restores the time settings saved at start, unless already restored.
    void StopSlowMotion();
    // Slows time for 0.1 scaled seconds without looking at the guards (for scene events).
    void StartSlowMotionTime();

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void created() override;
    void start() override;
    void checkScene(eng::SceneCheck& check) const override;

private:
    void saveStartTimes();
    void slowDown();
    void restoreStartTimes();
    bool timesSaved_ = false;
};
