/*
 * Tells a tap from a drag by comparing the release position with the one stored at the press, then
 * has Challenge start the cell's level directly.
 */
#include "game/foundation/devpanels/ChallengeCheat.h"

#include "engine/core/Engine.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/Challenge.h"

#include <glm/glm.hpp>

namespace bulwark {

bool ChallengeCheat::On() { return GamePrefs::GetInt(RecorderKey::ChallengeCheat) != 0; }

void ChallengeCheat::OnPointerDown(const engine::PointerEvent& e) { mousePos = e.position; }

void ChallengeCheat::OnPointerUp(const engine::PointerEvent& e) {
    Challenge* challenge = Challenge::Instance();
    if (!challenge || challenge->popCount > 0 || down || !On()) return;
    // Raised before the distance test, so a drag of 10 pixels builds nothing yet still blocks the
    // next release for 0.2 s.
    down = true;
    engine::Handle<ChallengeCheat> self(this);
    Invoke("CoolDown", 0.2f, [self] {
        if (ChallengeCheat* c = self.Get()) c->down = false;
    });
    if (glm::length(e.position - mousePos) >= 2.0f) return;
    const int level = lv;
    engine::Handle<Challenge> owner(challenge);
    challenge->DoNullMask();
    challenge->StartWithoutTry(level, [owner] {
        if (Challenge* c = owner.Get()) c->UpdateUI();
    });
}

}  // namespace bulwark
