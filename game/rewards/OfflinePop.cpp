/*
 * Runs the offline earnings pop while it is on screen: it holds the game paused, shows the price
 * and sees the video claim through to its answer. Opening the pop clears `pending_` and gives the
 * claims back. `OnAdBtn` sets the flag and greys the claims; the answer from `ShowADS` then either
 * pays through `OfflineReward` or restores them from the colours kept in `greyed_`.
 */
#include "game/rewards/OfflinePop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/board/ShopManager.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"
#include "game/rewards/AchievementSystem.h"
#include "game/rewards/OfflineReward.h"

#include <nlohmann/json.hpp>

#include <string>

namespace bulwark {

namespace {

constexpr glm::vec4 kGreyed{1.0f, 1.0f, 1.0f, 0.25f};
constexpr float kLoadingSeconds = 1.0f;

}  // namespace

void OfflinePop::OnEnable() {
    // Every opening offers all three claims again.
    pending_ = false;
    // A paid video leaves the claims greyed, so the next opening has to undo that here.
    SetClaimsOn(true);
    if (engine::GameObject* mark = loading.Get()) mark->SetActive(false);
    if (engine::Text* price = starText.Get())
        if (ShopManager* shop = ShopManager::Instance()) price->text = std::to_string(shop->GetStarPrice());
}

void OfflinePop::Update() {
    // The shop page closing under the pop, or a start-up step, may resume the game: the pop
    // holds it paused until a claim closes it.
    if (engine::Time::TimeScale() != 0.0f) engine::Time::SetTimeScale(0.0f);
}

void OfflinePop::OnAdBtn() {
    if (pending_) return;
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // Set before the request, so that the callback finds it even if the answer comes at once, and
    // a second tap stops at the check above.
    pending_ = true;
    SetClaimsOn(false);
    if (engine::GameObject* mark = loading.Get()) mark->SetActive(true);
    StartRoutine(HideLoadingLater(), "HideLoadingLater");
    engine::Handle<OfflinePop> self(this);
    // The answer may come late. The handle is empty if the pop is gone, and `pending_` is false if
    // the pop was opened again with no new video asked for; in both cases nothing is paid.
    sdk->ShowADS(kVideoPlacement, [self](bool ok) {
        OfflinePop* pop = self.Get();
        if (!pop || !pop->pending_) return;
        pop->pending_ = false;
        if (engine::GameObject* mark = pop->loading.Get()) mark->SetActive(false);
        if (!ok) {
            TipPop::GenerateStarTip(2);
            pop->SetClaimsOn(true);
            return;
        }
        AchievementSystem::AddCurTaskNum(0, 1);
        if (OfflineReward* reward = OfflineReward::Instance()) reward->GetAdOfflineReward();
    });
}

engine::Routine OfflinePop::HideLoadingLater() {
    // Real time, because scaled time stands still while `Update` holds the scale at 0. Only the
    // mark goes after this second; the claims stay greyed until the answer.
    co_await engine::WaitRealtime{kLoadingSeconds};
    if (engine::GameObject* mark = loading.Get()) mark->SetActive(false);
}

void OfflinePop::CloseBtn(engine::Transform* trans) {
    if (!trans) return;
    if (auto* button = trans->GetGameObject()->GetComponent<engine::Button>()) button->SetInteractable(false);
    auto grey = [this](engine::GameObject* go) {
        if (!go) return;
        auto* graphic = go->GetComponent<engine::Graphic>();
        if (!graphic) return;
        // A button greyed twice is stored twice, the second time with `kGreyed` as its colour.
        // Restoring from the back puts that one in first and the true colour last.
        greyed_.emplace_back(engine::Handle<engine::Graphic>(graphic), graphic->color);
        graphic->color = kGreyed;
    };
    grey(trans->GetGameObject());
    for (const char* child : {"Text", "Image", "number"})
        if (engine::Transform* t = trans->Find(child)) grey(t->GetGameObject());
}

void OfflinePop::SetClaimsOn(bool on) {
    if (!on) {
        for (engine::GameObject* button : {freeBtn.Get(), starBtn.Get(), adBtn.Get()})
            if (button) CloseBtn(button->GetTransform());
        return;
    }
    // Back to the colours the greying found, the last greying first.
    for (auto it = greyed_.rbegin(); it != greyed_.rend(); ++it)
        if (engine::Graphic* graphic = it->first.Get()) graphic->color = it->second;
    greyed_.clear();
    for (engine::GameObject* button : {freeBtn.Get(), starBtn.Get(), adBtn.Get()})
        if (button)
            if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(true);
}

void OfflinePop::Describe(nlohmann::json& out) const {
    out["videoPending"] = pending_;
    if (const engine::Text* price = starText.Get()) out["starText"] = price->text;
}

}  // namespace bulwark
