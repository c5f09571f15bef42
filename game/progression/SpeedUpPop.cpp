#include "game/progression/SpeedUpPop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Gold.h"
#include "game/tutorial/GuideController.h"

#include <string>

namespace bulwark {

SpeedUpPop* SpeedUpPop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<SpeedUpPop>() : nullptr;
}

void SpeedUpPop::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    if (engine::GameObject* panel = child.Get()) panel->GetTransform()->SetLocalScale(glm::vec3(0.0f));
}

void SpeedUpPop::OnDestroy() {
    if (engine::GameObject* panel = child.Get()) engine::Tweens::Kill(panel->GetTransform());
}

void SpeedUpPop::InitSpeedUp() {
    closing_ = false;
    CheckButton();
    if (engine::GameObject* panel = child.Get()) {
        engine::Transform* t = panel->GetTransform();
        engine::Tweens::Kill(t);
        t->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::DoScale(t, 1.0f, kSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true).OnComplete([] {
            // The speed-up guide goes on once the pop has shown.
            if (auto* guide = GuideController::Instance();
                guide && guide->guideIndex == static_cast<int>(GuideIndex::DoubleAttack))
                guide->NextStep();
        });
    }
}

void SpeedUpPop::Teach() {
    GuideController* guide = GuideController::Instance();
    engine::GameObject* free = freeBtn.Get();
    if (!guide || !free) return;
    free->SetActive(true);
    engine::Handle<engine::GameObject> held(free);
    guide->InstantiateBtnGuide(free, {0.0f, 0.0f}, true, {}, [held] {
        if (engine::GameObject* go = held.Get()) go->SetActive(false);
    });
}

void SpeedUpPop::OnBackBtn() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    if (engine::GameObject* free = freeBtn.Get()) free->SetActive(false);
    engine::GameObject* shown = root.Get();
    if (closing_ || !shown || !shown->IsActiveSelf()) return;
    closing_ = true;
    engine::Handle<SpeedUpPop> self(this);
    auto closed = [self] {
        SpeedUpPop* pop = self.Get();
        if (!pop || !pop->closing_) return;
        pop->closing_ = false;
        engine::Time::SetTimeScale(1.0f);
        if (engine::GameObject* r = pop->root.Get()) {
            r->GetTransform()->SetLocalScale(glm::vec3(1.0f));
            r->SetActive(false);
        }
        Gold::ChangePopCount(-1);
    };
    engine::GameObject* panel = child.Get();
    if (!panel) {
        closed();  // without a panel to shrink the pop closes at once rather than never
        return;
    }
    engine::Transform* t = panel->GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::DoScale(t, 0.0f, kSeconds).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(closed);
}

void SpeedUpPop::CheckButton() {
    if (ShopManager* shop = ShopManager::Instance()) starPrice = shop->GetStarPrice();
    if (engine::Text* text = starText.Get()) text->text = std::to_string(starPrice);
}

}  // namespace bulwark
