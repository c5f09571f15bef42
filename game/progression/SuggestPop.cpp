/*
 * Runs the league panels and a looping pointer animation. On a panel, `OnEnable` first fills the
 * texts and buttons if `fills` is set, then grows the panel from 0; `OnBackBtn` shrinks it and
 * deactivates the object. The confirm and cancel handlers act on the pops that `Progress` holds
 * and hide them at once, without a tween. `DowngradeTip` is separate: its `Cycle` starts a move, a
 * fade and a waiting tween together, and the last one calls `Cycle` again.
 */
#include "game/progression/SuggestPop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/League.h"
#include "game/progression/Progress.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace bulwark {

namespace {

// A stream drops trailing zeros, which `std::to_string` would keep: 5.0 gives "+5%" and 2.5 gives
// "+2.5%".
std::string Bonus(float percent) {
    std::ostringstream out;
    out << "+" << percent << "%";
    return out.str();
}

void Hide(const engine::Handle<engine::GameObject>& h) {
    if (engine::GameObject* go = h.Get()) go->SetActive(false);
}

}  // namespace

void SuggestPop::OnEnable() {
    if (fills) Fill();
    if (engine::GameObject* panel = GO.Get()) {
        engine::Transform* t = panel->GetTransform();
        engine::Tweens::Kill(t);
        t->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::DoScale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

// Reads its values afresh on each call and keeps none of them. Without a `Progress` the challenge
// button is hidden and the next power counts as 0.
void SuggestPop::Fill() {
    const Progress* progress = Progress::Instance();
    const int league = GamePrefs::GetInt(RecorderKey::league);
    if (engine::GameObject* sure = sureBtn.Get()) sure->SetActive(progress && progress->GetFull());
    if (engine::GameObject* down = downBtn.Get()) down->SetActive(league != 0);
    const float current = Progress::GetCurPower();
    const float next = progress ? progress->GetNextPower() : 0.0f;
    if (engine::Text* text = curPower.Get()) text->text = Conversion::StringUnit(current);
    if (engine::Text* text = nextPower.Get()) {
        text->text = Conversion::StringUnit(next);
        // Equal powers count as strong enough: 500 against 500 gets the strong colour.
        text->color = current >= next ? kStrongColor : kWeakColor;
    }
    // This button belongs to `Progress`, not to this pop. League numbers start at 0, so the top
    // league is `kLeagueCount - 1`, and there the button stops reacting.
    if (progress)
        if (engine::GameObject* up = progress->upButton.Get())
            if (auto* button = up->GetComponent<engine::Button>()) button->SetInteractable(league < League::kLeagueCount - 1);
    if (engine::Text* text = atkText.Get()) text->text = Bonus(GamePrefs::GetFloat(RecorderKey::rankAddition_ATK));
    if (engine::Text* text = saleText.Get()) text->text = Bonus(GamePrefs::GetFloat(RecorderKey::rankAddition_DISCOUNT));
}

void SuggestPop::Describe(nlohmann::json& out) const {
    out["suggestPop"] = {{"curPower", curPower ? curPower->text : ""},
                         {"nextPower", nextPower ? nextPower->text : ""},
                         {"strong", nextPower && nextPower->color == kStrongColor},
                         {"sureBtn", sureBtn && sureBtn->IsActiveSelf()},
                         {"downBtn", downBtn && downBtn->IsActiveSelf()}};
}

void SuggestPop::OnBackBtn() {
    engine::GameObject* panel = GO.Get();
    if (!panel) {
        GetGameObject()->SetActive(false);
        return;
    }
    engine::Transform* t = panel->GetTransform();
    engine::Tweens::Kill(t);
    engine::Handle<SuggestPop> self(this);
    engine::Tweens::DoScale(t, 0.0f, 0.2f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([self] {
        SuggestPop* pop = self.Get();
        if (!pop) return;
        // Puts the panel back to full size before the object is deactivated; the next `OnEnable`
        // sets 0 again before growing it.
        if (engine::GameObject* p = pop->GO.Get()) p->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        pop->GetGameObject()->SetActive(false);
    });
}

// `OnSureBtn` runs while both pops are still active; they are hidden after it returns.
void SuggestPop::OnUpgradeSureBtn() {
    Progress* progress = Progress::Instance();
    if (!progress) return;
    progress->OnSureBtn();
    Hide(progress->upgradePop);
    Hide(progress->suggestPop);
}

void SuggestPop::OnUpgradeCancleBtn() {
    if (Progress* progress = Progress::Instance()) Hide(progress->upgradePop);
}

// The confirmation is hidden before the video is requested, so it is already gone while the
// request runs.
void SuggestPop::OnDowngradeSureBtn() {
    Progress* progress = Progress::Instance();
    if (!progress) return;
    Hide(progress->downgradePop);
    progress->RequestDowngradeVideo();
}

void SuggestPop::OnDowngradeCancleBtn() {
    if (Progress* progress = Progress::Instance()) Hide(progress->downgradePop);
}

void DowngradeTip::OnEnable() { Cycle(); }

void DowngradeTip::OnDisable() {
    engine::Tweens::Kill(GetTransform());
    CancelInvoke();
}

// One round of the animation. If either end is not set, nothing starts and the loop does not
// begin. Both positions are read anew each round, so a moved marker counts from the next round on.
void DowngradeTip::Cycle() {
    engine::Transform* self = GetTransform();
    const engine::GameObject* from = start.Get();
    const engine::GameObject* to = end.Get();
    if (!from || !to) return;
    const glm::vec3 home = from->GetTransform()->GetPosition();
    self->SetPosition(home);
    engine::Tweens::DoMove(self, to->GetTransform()->GetPosition(), 0.8f).SetUpdate(true).OnComplete([self, home] {
        self->SetPosition(home);
    });
    // Fades the alpha from its present value to 0.3 in the same 0.8 s as the move, then restores
    // opaque white for the rest. A tip without an image still moves.
    if (auto* image = GetGameObject()->GetComponent<engine::Image>())
        engine::Tweens::DoValue<float>(
            image, [](engine::Image& i) { return i.color.a; }, [](engine::Image& i, float a) { i.color.a = a; }, 0.3f, 0.8f)
            .SetUpdate(true)
            .OnComplete([h = engine::Handle<engine::Image>(image)] {
                if (engine::Image* i = h.Get()) i->color = glm::vec4(1.0f);
            });
    engine::Handle<DowngradeTip> me(this);
    // Serves purely as a clock; its value is thrown away. The 1.6 s are 0.8 s of movement plus 0.8
    // s of rest, so shortening it below 0.8 s would start a round before the move has ended.
    engine::Tweens::DoFloat([] { return 0.0f; }, [](float) {}, 1.0f, 1.6f, GetGameObject()).SetUpdate(true).OnComplete([me] {
        // A tip that was disabled meanwhile ends its loop here, and `OnEnable` starts a new one.
        if (DowngradeTip* tip = me.Get(); tip && tip->IsActiveAndEnabled()) tip->Cycle();
    });
}

}  // namespace bulwark
