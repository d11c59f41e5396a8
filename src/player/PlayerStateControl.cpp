// Run start, death handling and the two finish contacts of the player object.
#include "player/PlayerStateControl.hpp"

#include "platform/Animator.hpp"
#include "platform/CameraBrain.hpp"
#include "platform/Collider.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/Singleton.hpp"
#include "platform/SplineFollower.hpp"
#include "platform/World.hpp"
#include "player/AnimationManager.hpp"
#include "player/PlayerManager.hpp"
#include "player/SceneContract.hpp"
#include "screens/LevelSystem.hpp"
#include "track/GameWinPointCalculate.hpp"

namespace {
constexpr float kRunAnimationSpeed = 1.3f;
constexpr float kFinishAnimationSpeed = 1.0f;
constexpr float kReturnPanelDelay = 1.0f;    // seconds of scaled time after the death
constexpr float kNextLevelPanelDelay = 0.6f; // seconds of scaled time after "finish"
// The speed finishStartContact moves towards; it goes only half of the way there.
constexpr float kFinishStartSpeed = 1.0f;
// Both finish contacts log this same text, so the log alone does not tell which trigger was
// touched.
constexpr const char* kFinishLine = "finish contac to";

// Lets checkScene ask for the finish references only in scenes that have the matching trigger. The
// tag must be spelled as in triggerEnter.
bool sceneHasTag(const eng::SceneCheck& check, std::string_view tag) {
    for (const eng::GameObject* o : check.sceneObjects())
        if (o->compareTag(tag)) return true;
    return false;
}
} // namespace

void PlayerStateControl::fields(eng::FieldVisitor& f) {
    f("_follower", _follower);
    f("_manipulator", _manipulator);
    f("moveSpeed", moveSpeed);
    f("oneTime", oneTime);
    f("triggerOneTime", triggerOneTime);
    f("triggerTwoTime", triggerTwoTime);
    f("_bezierFollow", _bezierFollow);
    f("cmCam", cmCam);
    f("cmBrain", cmBrain);
    f("_animators", _animators);
    f("deathTime", deathTime);
    f("canvas", canvas);
    f("_mimicPosition", _mimicPosition);
    f("_facingTheTarget", _facingTheTarget);
    f("playerparent", playerparent);
    f("playerLook", playerLook);
}

// These names are the strings that fixedStep and finishContact pass to invoke, so a rename has to
// change both places.
std::span<const eng::Operation> PlayerStateControl::operations() const {
    static constexpr eng::Operation ops[] = {
        eng::op<&PlayerStateControl::ReturnPanel>("ReturnPanel"),
        eng::op<&PlayerStateControl::NextLevelTime>("NextLevelTime"),
    };
    return ops;
}

void PlayerStateControl::checkScene(eng::SceneCheck& check) const {
    if (!_follower) check.fail("_follower is not set");
    if (!_manipulator) check.fail("_manipulator is not set");
    if (!canvas) check.fail("canvas is not set");
    if (!sceneCarries<PlayerManager>(check)) check.fail("needs a PlayerManager in the scene");
    if (!sceneCarries<AnimationManager>(check)) check.fail("needs an AnimationManager in the scene");
    // Unlike the two managers above, a LevelSystem may have survived from an earlier scene, so a
    // live instance is enough.
    if (!singletonAvailable<LevelSystem>(check))
        check.fail("needs a LevelSystem (in this scene or kept from an earlier one)");
    // The finish references are needed only where the track has the finish triggers.
    if (sceneHasTag(check, "finish")) {
        if (!_facingTheTarget) check.fail("_facingTheTarget is not set (the scene has a \"finish\" trigger)");
        if (!playerLook) check.fail("playerLook is not set (the scene has a \"finish\" trigger)");
        for (const auto& a : _animators)
            if (!a) check.fail("_animators holds an empty entry");
    }
    if (sceneHasTag(check, "finishstart")) {
        const char* why = " is not set (the scene has a \"finishstart\" trigger)";
        if (!_facingTheTarget) check.fail(std::string("_facingTheTarget") + why);
        if (!playerparent) check.fail(std::string("playerparent") + why);
        if (!_mimicPosition) check.fail(std::string("_mimicPosition") + why);
        if (!cmCam) check.fail(std::string("cmCam") + why);
        if (!cmBrain) check.fail(std::string("cmBrain") + why);
        if (!_bezierFollow) check.fail(std::string("_bezierFollow") + why);
        if (!sceneCarries<GameWinPointCalculate>(check))
            check.fail("needs a GameWinPointCalculate in the scene (it has a \"finishstart\" trigger)");
    }
}

void PlayerStateControl::created() { eng::claimSingleton(*this, Instance); }

// Without a follower the speed reads as 0 and setFollowSpeed does nothing, so callers need no null
// test of their own.
float PlayerStateControl::followSpeed() const { return _follower ? _follower->followSpeed : 0.0f; }

void PlayerStateControl::setFollowSpeed(float speed) {
    if (eng::SplineFollower* f = _follower.get()) f->followSpeed = speed;
}

// ---- the run ----

void PlayerStateControl::fixedStep() {
    // The run is driven by polling the shared flags: a death set during a contact takes effect
    // when this next runs. Without a PlayerManager the run neither starts nor stops.
    PlayerManager* flags = PlayerManager::Instance.get();
    if (!flags) return;
    // The flag is only ever set here, so one tap is enough and letting go does not stop the run.
    if (LevelSystem* panels = LevelSystem::Instance.get(); panels && panels->mouseDown) flags->gameStart = true;

    // Death is tested here as well because of the early return below: once the run has started, a
    // step with death set must skip this block to reach the death handling.
    if (flags->gameStart && !flags->death) {
        if (oneTime) return;
        flags->walk = true;
        if (AnimationManager* anim = AnimationManager::Instance.get()) {
            anim->SpeedAnim(kRunAnimationSpeed);
            anim->WalkAnimWork();
        }
        // A factor of 1 gives moveSpeed in full at once, whatever the speed was before.
        setFollowSpeed(eng::lerp(followSpeed(), moveSpeed, 1.0f));
        oneTime = true;
    }
    // Without deathTime each further step would queue another ReturnPanel call, as the death flag
    // stays set. A death before the first tap is handled too, since gameStart is not asked for.
    if (flags->death && !deathTime) {
        if (canvas) canvas->setActive(false);
        setFollowSpeed(0.0f);
        if (_manipulator) _manipulator->setEnabled(false);
        // The wait runs in scaled time, so the slow motion of the fatal hit stretches it: at a
        // time scale of 0.5 its 0.1 s takes 0.2 real seconds, which makes the wait about 1.1 real
        // seconds.
        invoke("ReturnPanel", kReturnPanelDelay);
        deathTime = true;
    }
}

void PlayerStateControl::ReturnPanel() {
    if (LevelSystem* panels = LevelSystem::Instance.get()) panels->DidYouReturnPanel = true;
}

// ---- the finish ----

void PlayerStateControl::triggerEnter(eng::Collider& other) {
    const eng::GameObject& o = other.gameObject();
    if (o.compareTag("finish")) finishContact();
    // The second latch is tested here, while finishContact tests its own. Any new caller of
    // finishStartContact must check triggerTwoTime first.
    if (o.compareTag("finishstart") && !triggerTwoTime) finishStartContact();
}

void PlayerStateControl::finishContact() {
    // A second contact would otherwise queue NextLevelTime again.
    if (triggerOneTime) return;
    // Both finish contacts set this target, so the later one decides: playerLook here,
    // playerparent in finishStartContact.
    if (_facingTheTarget) _facingTheTarget->target = playerLook;
    invoke("NextLevelTime", kNextLevelPanelDelay);
    for (const auto& a : _animators)
        if (a) a->setBool("run", true);
    debugLog(kFinishLine);
    setFollowSpeed(eng::lerp(followSpeed(), 0.0f, 3.0f));
    if (AnimationManager* anim = AnimationManager::Instance.get()) anim->VictoryAnimWork();
    triggerOneTime = true;
}

void PlayerStateControl::finishStartContact() {
    if (_facingTheTarget) _facingTheTarget->target = playerparent;
    if (_mimicPosition) _mimicPosition->setEnabled(false);
    // A jump back onto the follower's path, not a move through the track.
    transform().setLocalPosition(eng::Vec3(0.0f));
    eng::markTeleported(gameObject());
    // Victory does not end the start branch of fixedStep; oneTime does. Once the run has started,
    // that step no longer sets the follow speed, so the one chosen below holds.
    if (PlayerManager* flags = PlayerManager::Instance.get()) flags->victory = true;
    if (GameWinPointCalculate* points = GameWinPointCalculate::Instance.get()) points->winPointCalculate = true;
    debugLog(kFinishLine);
    // Halfway between the present speed and 1: a run at 5 drops to 3 in one step, not gradually.
    setFollowSpeed(eng::lerp(followSpeed(), kFinishStartSpeed, 0.5f));
    if (AnimationManager* anim = AnimationManager::Instance.get()) anim->SpeedAnim(kFinishAnimationSpeed);
    if (_manipulator) _manipulator->setEnabled(false);
    if (cmCam) cmCam->setActive(false);
    if (cmBrain) cmBrain->setEnabled(false);
    if (_bezierFollow) _bezierFollow->test = true;
    // Set for good, so the position reset and the camera handover happen once even if the trigger
    // is entered again.
    triggerTwoTime = true;
}

void PlayerStateControl::NextLevelTime() {
    if (canvas) canvas->setActive(false);
    if (LevelSystem* panels = LevelSystem::Instance.get()) panels->DidYouNextLevelPanel = true;
}
