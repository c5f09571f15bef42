#include "game/rewards/StarShop.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/Gold.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace bulwark {

namespace {

// The game runs again once the page is up, unless a counting pop it slid over (the store
// page) is still open: that one paused the game and resumes it when it closes.
void ResumeUnlessAPopIsOpen() { engine::Time::SetTimeScale(Gold::PopCount() > 0 ? 0.0f : 1.0f); }

}  // namespace

void StarShop::Start() {
    engine::Transform* t = GetGameObject()->GetTransform();
    glm::vec3 p = t->GetLocalPosition();
    p.y = kRestY;
    t->SetLocalPosition(p);
}

void StarShop::OnDestroy() { engine::Tweens::Kill(GetGameObject()->GetTransform()); }

void StarShop::OnBackBtn() { SlideOut(GetGameObject()); }

bool StarShop::IsOpen(const engine::GameObject* page) {
    return page && page->GetTransform()->GetLocalPosition().y < kRestY - 0.5f;
}

void StarShop::SlideIn(engine::GameObject* page, engine::Text* starText) {
    if (!page) return;
    engine::Transform* t = page->GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::DoLocalMoveY(t, 0.0f, kSlideSeconds).SetUpdate(true).OnComplete([] {
        if (ShootShop* older = ShootShop::Instance()) older->OnShopBackBtn();  // which lets the game run
        engine::Time::SetTimeScale(0.0f);
    });
    if (starText) starText->text = std::to_string(Diamond::ReadBalance());
    engine::Time::SetTimeScale(0.0f);
}

void StarShop::SlideOut(engine::GameObject* page) {
    if (!page) return;
    engine::Transform* t = page->GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::DoLocalMoveY(t, kRestY, kSlideSeconds).SetUpdate(true);
    ResumeUnlessAPopIsOpen();
}

void StarShop::Describe(nlohmann::json& out) const {
    const engine::Transform* t = GetGameObject()->GetTransform();
    out["starShop"] = {{"y", std::round(t->GetLocalPosition().y)},
                       {"open", IsOpen(GetGameObject())},
                       {"sliding", engine::Tweens::IsTweening(t)}};
}

}  // namespace bulwark
