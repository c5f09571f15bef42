/*
 * Turns presses on the bottom row into calls on the shop, its tab switcher and the auto-merge pop.
 * Whether a press is blocked is worked out anew each time from the count of open pops and the
 * tutorial's hint flags, so no blocked state is stored here. Recruit and upgrade guard only the
 * call to the shop and still switch the tab when blocked, whereas AutoMerge returns at once.
 */
#include "game/foundation/Bottombar.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShopChange.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/UIText.h"
#include "game/progression/AutoMergePop.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

// The hints that block both buttons (the accelerate hint blocks only the recruit button).
bool AnyHintButAccelerate(const GuideManager& g) {
    return g.buyGuiding || g.mergeGuiding || g.trashGuiding || g.aimGuiding || g.speedupGuiding || g.ufoGuiding ||
           g.automergeGuiding || g.challengeGuiding || g.turntableGuiding || g.rankupGuiding || g.bankGuiding ||
           g.battleGuiding;
}

}  // namespace

Bottombar* Bottombar::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Bottombar>() : nullptr;
}

void Bottombar::Awake() { engine::Engine::Current()->RegisterInstance(this); }

bool Bottombar::IsRecruitBlocked() {
    if (Gold::PopCount() > 0) return true;
    const GuideManager* g = GuideManager::Instance();
    // Without a GuideManager no hint can be running, so only the pop count blocks.
    return g && (g->accelerateGuiding || AnyHintButAccelerate(*g));
}

bool Bottombar::IsUpgradeBlocked() {
    if (Gold::PopCount() > 0) return true;
    const GuideManager* g = GuideManager::Instance();
    return g && AnyHintButAccelerate(*g);
}

bool Bottombar::IsAutoMergeBlocked() {
    if (Gold::PopCount() > 0) return true;
    const GuideManager* g = GuideManager::Instance();
    if (!g) return false;
    // The same flags as AnyHintButAccelerate except automergeGuiding, because that hint asks for
    // this very press. A new hint that should block all three buttons has to be added to both
    // lists.
    return g->buyGuiding || g->mergeGuiding || g->trashGuiding || g->aimGuiding || g->speedupGuiding || g->ufoGuiding ||
           g->challengeGuiding || g->turntableGuiding || g->rankupGuiding || g->bankGuiding || g->battleGuiding;
}

void Bottombar::AutoMerge() {
    if (IsAutoMergeBlocked()) return;
    // Only a press during the hint records it as done and resets the time scale; at other times
    // the scale is left alone and just the pop opens.
    if (GuideManager* g = GuideManager::Instance(); g && g->automergeGuiding) {
        GamePrefs::SetInt(RecorderKey::AutoGuide, 1);
        g->StopAutoGuide();
        engine::Time::SetTimeScale(1.0f);
    }
    if (AutoMergePop* pop = AutoMergePop::Instance()) pop->OnOpenBtn();  // it clicks itself
    MultiHaptic::HapticMedium();
}

void Bottombar::OpenTips(bool open) {
    if (engine::GameObject* tips = Tips.Get()) tips->SetActive(open);
    if (UIText* text = Shengji.Get()) {
        text->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
        text->SetText("Upgradeable", "", "");
    }
}

// Does nothing when the page or its title is gone.
void Bottombar::SetTitle(const char* key) {
    if (ShopChange* page = shopChange.Get())
        if (UIText* title = page->shopTitle.Get()) title->SetKey(key);
}

void Bottombar::RecruitStore() {
    ClickSound();
    if (!IsRecruitBlocked()) {
        SetTitle("Recruit");
        if (auto* shop = ShootShop3D::Instance()) shop->OnShopBtn();
        MultiHaptic::HapticMedium();
    }
    if (ShopChange* page = shopChange.Get()) page->OnFortBtn();
}

// During the accelerate hint IsRecruitBlocked is true but IsUpgradeBlocked is false, so the shop
// call goes through here and not in RecruitStore.
void Bottombar::Upgrade() {
    ClickSound();
    SetTitle("SpecialUpgrade");
    if (!IsUpgradeBlocked()) {
        if (auto* shop = ShootShop3D::Instance()) shop->OnShopBtn();
        MultiHaptic::HapticMedium();
    }
    if (ShopChange* page = shopChange.Get()) page->OnOtherBtn();
}

engine::Routine Bottombar::EnumeratorUp() {
    co_await engine::WaitSeconds{0.01f};
    // The handle is looked up after the wait, so a page destroyed in the meantime is skipped.
    if (ShopChange* page = shopChange.Get()) page->OnOtherBtn();
}

void Bottombar::Describe(nlohmann::json& out) const {
    // An empty handle reports false instead of being followed.
    out["tips"] = Tips && Tips->IsActiveSelf();
    out["recruitBlocked"] = IsRecruitBlocked();
    out["upgradeBlocked"] = IsUpgradeBlocked();
}

}  // namespace bulwark
