/*
 * Runs the milestone page from the state that BoxawardSystem holds. Showing the page triggers
 * Fill, which walks the target on, stores it, copies rewards into the chests and then sets the
 * texts and the claim count. The walk also leaves the current milestone's fraction in `value`, and
 * Update moves the bar towards it a step at a time. The claim button relies on the count from the
 * last Fill, so a change made elsewhere shows only after another Fill.
 */
#include "game/rewards/Boxaward.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/ModalPop.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/UIText.h"
#include "game/rewards/BoxAwardInit.h"
#include "game/rewards/BoxawardItem.h"
#include "game/rewards/BoxawardSystem.h"
#include "game/rewards/GetBoxAward.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace bulwark {

namespace {

// Bar growth per Update call, not per second: a full bar takes about 50 calls.
constexpr float kBarStep = 0.02f;
// The milestone kind whose target is lowered by the discount; its amounts are also written with
// StringUnit.
constexpr int kGoldSpent = 6;

// Cuts off the fraction, so 12.9 is shown as 12.
std::string Whole(float v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

Boxaward* Boxaward::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Boxaward>() : nullptr;
}

void Boxaward::Awake() { engine::Engine::Current()->RegisterInstance(this); }

// Changes states in memory only; Fill stores the position returned, not the states. Each pass
// overwrites `value`, so the fraction that remains belongs to the milestone where the walk stops.
int Boxaward::RefreshProcess(int index) {
    BoxawardSystem::State& s = BoxawardSystem::Get();
    const int records = static_cast<int>(s.boxawardDatas.size());
    // A negative index starts the walk at the first record.
    for (int i = std::max(index, 0); i < records; ++i) {
        const BoxawardData& r = s.boxawardDatas[static_cast<std::size_t>(i)];
        if (r.ID < 1 || r.ID > 10) continue;
        const float counter = BoxawardSystem::Counter(r.ID);
        const float target = r.ID == kGoldSpent ? BoxawardSystem::DiscountedTarget(r.Value1) : static_cast<float>(r.Value1);
        // A counter of 30 against a target of 120 gives 0.25. The test for a target above 0 avoids
        // a division by zero when a discount brings the target down to nothing.
        value = target > 0.0f ? std::clamp(counter / target, 0.0f, 1.0f) : 1.0f;
        if (r.ID == 3)
            if (const DataManager* data = DataManager::Instance()) engine::LogLine(engine::LogLevel::Info) << "BuyFortCount " << data->BuyFortCount;
        if (!BoxawardSystem::IsReached(r)) {
            // The gold-spent text shows the undiscounted target.
            const std::string shown = r.ID == kGoldSpent
                                          ? Conversion::StringUnit(counter) + "/" + Conversion::StringUnit(static_cast<float>(r.Value1))
                                          : Whole(counter) + "/" + std::to_string(r.Value1);
            if (engine::Text* t = ProcessTips.Get()) t->text = shown;
            return i;
        }
        GetState& state = s.boxawardStates[static_cast<std::size_t>(i)];
        // A claimed milestone stays claimed; without this test its chest could be paid again.
        if (state != GetState::Got) state = GetState::CanGet;
    }
    return -1;
}

int Boxaward::Count(int index) const { return BoxawardSystem::Count(index); }

void Boxaward::InitBox() {
    BoxAwardInit* chests = initBox.Get();
    if (!chests) return;
    const auto& records = BoxawardSystem::Get().boxawardDatas;
    for (std::size_t i = 0; i < chests->item.size() && i < records.size(); ++i) {
        BoxawardItem* chest = chests->item[i].Get();
        if (!chest) continue;
        chest->ID = records[i].ID;
        chest->awardContent = records[i].AwardContent;
        chest->awardCount = records[i].AwardCount;
        chest->icons = records[i].Icon;
    }
}

void Boxaward::Fill() {
    BoxawardSystem::State& s = BoxawardSystem::Get();
    // Emptied first so that the bar grows from zero on each showing, and so that it can end lower
    // than last time.
    if (engine::Image* bar = image.Get()) bar->fillAmount = 0.0f;
    // -1 means that every milestone is passed. It must not reach RefreshProcess, which would start
    // again from the first record.
    if (s.NowTarget != -1) {
        s.NowTarget = RefreshProcess(s.NowTarget);
        GamePrefs::SetInt(RecorderKey::NowTarget, s.NowTarget);
    }
    int c = 0;
    InitBox();
    if (s.NowTarget == -1) {
        value = 1.0f;
        if (UIText* t = tips.Get()) t->SetKey("AllTargetComplete");
        if (UIText* t = CurrentTips.Get()) t->SetKey("Null");
        if (engine::Text* t = ProcessTips.Get()) t->text.clear();
        // Count takes an exclusive end, so the list size covers every milestone here. With a
        // target at position 3, the other branch counts positions 0 to 2.
        c = static_cast<int>(s.boxawardDatas.size());
    } else {
        const BoxawardData& r = s.boxawardDatas[static_cast<std::size_t>(s.NowTarget)];
        const std::string target = r.ID == kGoldSpent ? Conversion::StringUnit(static_cast<float>(r.Value1)) : std::to_string(r.Value1);
        if (UIText* t = tips.Get()) t->SetFormat(r.Locked, {target});
        if (UIText* t = CurrentTips.Get()) t->SetKey("BoxCurrentTarget");
        c = s.NowTarget;
    }
    canGetNum = Count(c);
    if (engine::Text* t = Counts.Get()) t->text = std::to_string(canGetNum);
    if (engine::Button* b = GetButton.Get()) b->SetInteractable(canGetNum > 0);
}

void Boxaward::OnEnable() { Fill(); }

void Boxaward::OnDisable() {
    if (engine::Image* bar = image.Get()) bar->fillAmount = 0.0f;
}

void Boxaward::Update() {
    engine::Image* bar = image.Get();
    // Does nothing once the bar has arrived; the min below stops the last step from passing
    // `value`.
    if (!bar || bar->fillAmount >= value) return;
    bar->fillAmount = std::min(bar->fillAmount + kBarStep, value);
}

void Boxaward::OpenClaimPage() {
    GetBoxAward* claim = claimPage.Get();
    // Repeats the button's own condition, so a call from elsewhere cannot open the page with
    // nothing to claim.
    if (!claim || canGetNum <= 0) return;
    if (auto* pop = claim->GetGameObject()->GetComponent<ModalPop>()) pop->Open();
    else claim->GetGameObject()->SetActive(true);
}

void Boxaward::Describe(nlohmann::json& out) const {
    const engine::Text* progress = ProcessTips.Get();
    const UIText* target = tips.Get();
    const engine::Image* bar = image.Get();
    out["boxaward"] = {{"nowTarget", BoxawardSystem::Get().NowTarget},
                       {"canGetNum", canGetNum},
                       {"tips", target ? target->GetText() : std::string()},
                       {"process", progress ? progress->text : std::string()},
                       {"value", value},
                       {"bar", bar ? bar->fillAmount : 0.0f}};
}

}  // namespace bulwark
