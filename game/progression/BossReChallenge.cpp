/*
 * Decides from two saved values whether the re-challenge button shows and whether it flies in or
 * simply stands in place. The flight and the direct placement end in the same picture: button on
 * its target, trail hidden, glow on. A press goes through the button component to its owner, which
 * opens the panel and stops the game.
 */
#include "game/progression/BossReChallenge.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

namespace bulwark {

namespace {
void SetShown(const engine::Handle<engine::GameObject>& h, bool shown) {
    if (engine::GameObject* go = h.Get()) go->SetActive(shown);
}
engine::RectTransform* RectOf(const engine::Handle<engine::GameObject>& h) {
    engine::GameObject* go = h.Get();
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void BossReChallenge::Start() { Refresh(); }

// BOSSBTN_STATE decides visibility and IsMove decides the entrance, so the flight happens only
// when both are 1. With the button or the target missing it returns early and IsMove keeps its 1.
void BossReChallenge::Refresh() {
    const bool due = GamePrefs::GetInt(RecorderKey::BOSSBTN_STATE) == 1;
    SetShown(BossReChallengeBtn, due);
    if (!due) return;
    if (GamePrefs::GetInt(RecorderKey::IsMove) != 1) {
        setPosition();
        return;
    }
    engine::RectTransform* button = RectOf(BossReChallengeBtn);
    engine::RectTransform* target = TargtTransform.Get();
    if (!button || !target) return;
    SetShown(panel, true);
    SetShown(BtnSpecialEffects, false);
    // From beyond the right edge to its place.
    const glm::vec2 to = target->GetAnchoredPosition();
    // With a target at x = 200 the button starts at x = 1200, and at t = 0.5 it is at x = 700.
    const glm::vec2 from = to + glm::vec2(1000.0f, 0.0f);
    button->SetAnchoredPosition(from);
    flying_ = true;
    engine::Handle<BossReChallenge> self(this);
    engine::Handle<engine::RectTransform> moved(button);
    // Both lambdas hold handles, because the button or this component may be destroyed during the
    // flight. The setter interpolates from the captured endpoints, so moving the target during the
    // flight does not bend the path.
    engine::Tweens::DoFloat([] { return 0.0f; },
                            [moved, from, to](float t) {
                                if (auto* r = moved.Get()) r->SetAnchoredPosition(from + (to - from) * t);
                            },
                            1.0f, kFlySeconds)
        .SetUpdate(true)
        .SetTarget(button->GetGameObject())
        .OnComplete([self] {
            BossReChallenge* me = self.Get();
            if (!me) return;
            me->flying_ = false;
            SetShown(me->panel, false);
            SetShown(me->BtnSpecialEffects, true);
            // Cleared only on landing, so a flight cut short by a scene change is played again at
            // the next start.
            GamePrefs::SetInt(RecorderKey::IsMove, 0);
        });
}

// Also the fallback for a missing button or target: the position is then left alone, but the trail
// and the glow are still set.
void BossReChallenge::setPosition() {
    if (engine::RectTransform* button = RectOf(BossReChallengeBtn))
        if (engine::RectTransform* target = TargtTransform.Get()) button->SetAnchoredPosition(target->GetAnchoredPosition());
    SetShown(panel, false);
    SetShown(BtnSpecialEffects, true);
}

void BossReChallenge::ShowBossChallengePanel() {
    if (GamePrefs::GetInt(RecorderKey::league) <= 0) return;  // no league below to fight again
    auto& templates = engine::Engine::Current()->GetTemplates();
    engine::GameObject* canvas = engine::Engine::Current()->Find("Canvas");
    if (!canvas || !templates.Has(ReBossChallenge)) return;  // no panel to offer it yet
    // The path spells out the instance name of the default template, so a different
    // ReBossChallenge needs a matching path here or the check finds nothing.
    if (engine::Engine::Current()->Find("Canvas/BossReChallenge(Clone)")) return;  // one open panel
    // The pause comes after all the early returns, so a press that opens no panel does not leave
    // the game frozen.
    engine::Time::SetTimeScale(0.0f);
    templates.Instantiate(ReBossChallenge, canvas->GetTransform());
}

void BossReChallengeButton::OnPointerClick(const engine::PointerEvent&) {
    if (BossReChallenge* button = owner.Get()) button->ShowBossChallengePanel();
}

}  // namespace bulwark
