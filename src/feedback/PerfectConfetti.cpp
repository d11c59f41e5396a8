// Confetti from the run flags and the judges' count, checked every frame until the count.
#include "feedback/PerfectConfetti.hpp"

#include "player/PlayerManager.hpp"
#include "player/PlayerStateControl.hpp"
#include "track/GameWinPointCalculate.hpp"

void PerfectConfetti::fields(eng::FieldVisitor& f) { f("bursts", bursts); }

void PerfectConfetti::frame() {
    const PlayerManager* flags = PlayerManager::Instance.get();
    const GameWinPointCalculate* points = GameWinPointCalculate::Instance.get();
    const PlayerStateControl* player = PlayerStateControl::Instance.get();
    // The count is made at the fixed step after the finish start asks for it; the confetti
    // waits until she stands on the podium, where the finish camera looks.
    if (judged_ || !flags || !flags->victory || !points || points->winPointCalculate) return;
    if (!player || !player->triggerOneTime) return;
    judged_ = true;
    const bool perfect =
        !points->targetSkinies.empty() && points->pointCount >= static_cast<int>(points->targetSkinies.size());
    if (!perfect) return;
    for (auto& burst : bursts)
        if (burst) burst->play();
}
