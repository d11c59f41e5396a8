// The spine of a run, on the player object: starts the run on the first tap, stops it on a
// death (return panel 1 s later), and on the two finish triggers hands the camera, facing and
// steering over to the finish sequence, stops the character and asks for the next-level panel.
#pragma once
#include <vector>

#include "motion/BezierFollow.hpp"
#include "motion/FacingTheTarget.hpp"
#include "motion/mimicPosition.hpp"
#include "platform/Component.hpp"
#include "steering/LocalOffsetManipulator.hpp"

namespace eng {
class Animator;
class CameraBrain;
class SplineFollower;
} // namespace eng

class PlayerStateControl : public eng::Component {
    ENG_COMPONENT(PlayerStateControl)
public:
    static constexpr std::string_view kLoadChecks =
        "`_follower`, `_manipulator` and `canvas` are set; the scene carries a `PlayerManager` and an "
        "`AnimationManager`, and a `LevelSystem` is there or kept from an earlier scene; with a \"finish\" trigger in "
        "the scene, `_facingTheTarget` and `playerLook` are set and `_animators` has no empty entry; with a "
        "\"finishstart\" trigger, `_facingTheTarget`, `playerparent`, `_mimicPosition`, `cmCam`, `cmBrain` and "
        "`_bezierFollow` are set and the scene carries a `GameWinPointCalculate`.";
    eng::Ref<eng::SplineFollower> _follower;
    eng::Ref<LocalOffsetManipulator> _manipulator;
    float moveSpeed = 0.0f;      // follow speed of the run
    bool oneTime = false;        // the run has been started
    bool triggerOneTime = false; // "finish" handled
    bool triggerTwoTime = false; // "finishstart" handled
    eng::Ref<BezierFollow> _bezierFollow;
    eng::Ref<eng::GameObject> cmCam;
    eng::Ref<eng::CameraBrain> cmBrain;
    std::vector<eng::Ref<eng::Animator>> _animators;
    bool deathTime = false; // the death has been handled
    eng::Ref<eng::GameObject> canvas;
    eng::Ref<mimicPosition> _mimicPosition;
    eng::Ref<FacingTheTarget> _facingTheTarget;
    eng::Ref<eng::GameObject> playerparent;
    eng::Ref<eng::GameObject> playerLook;

    static inline eng::Ref<PlayerStateControl> Instance;

    // Timed call after a death: asks the level panels for the return panel.
    void ReturnPanel();
    // Timed call after the "finish" contact: hides the overlay, asks for the next-level panel.
    void NextLevelTime();

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void created() override;
    void fixedStep() override;
    void triggerEnter(eng::Collider& other) override;
    void checkScene(eng::SceneCheck& check) const override;

private:
    void finishContact();
    void finishStartContact();
    void setFollowSpeed(float speed);
    float followSpeed() const;
};
