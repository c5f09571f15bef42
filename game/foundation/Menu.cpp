/*
 * Runs the sliding side menu, its stock of lightning charges and the two boost entries. Open and
 * close presses go through Slide, which records the state asked for, adjusts the open-pop count
 * and starts the panel and backdrop tweens; the end of the panel tween then settles the close
 * button and the captions. The charge count is kept in memory and written to GamePrefs after a use
 * or a refill, while the maximum is worked out from the current buff. Instance finds the menu
 * through the engine, so Awake must have registered it first.
 */
#include "game/foundation/Menu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/combat/LaserCleaner.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"
#include "game/progression/AccelerateMergePop.h"
#include "game/progression/SelectBuffPop.h"
#include "game/progression/ShanDianSkillPop.h"
#include "game/progression/SpeedUpPop.h"
#include "game/rewards/BoxawardSystem.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <string>

namespace bulwark {

namespace {

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

// The cast drops the fraction: a buff of 1.9 adds one charge and gives 3.
int MaxCharges() { return 2 + static_cast<int>(SelectBuffPop::GetBuffValue(SelectBuffPop::kLightningCharges)); }

}  // namespace

Menu* Menu::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Menu>() : nullptr;
}

void Menu::Awake() {
    // A missing key grants the first 2 charges. Testing for the key instead of the value keeps a
    // saved 0, so spent charges do not come back after a restart.
    if (!GamePrefs::HasKey(RecorderKey::ShanDianSkillCount)) GamePrefs::SetInt(RecorderKey::ShanDianSkillCount, 2);
    shanDianSkillCount = GamePrefs::GetInt(RecorderKey::ShanDianSkillCount);
    shanDianSkillMaxCount = MaxCharges();
    ShowCount();
    engine::Engine::Current()->RegisterInstance(this);
    // Placed without a tween, so the panel agrees with wantOpen_, which starts false.
    if (engine::GameObject* panel = menu.Get()) panel->GetTransform()->SetLocalPosition(closePos);
    // Closed, the strip shows only its buttons: the names would stick out, cut, at the edge.
    ShowCaptions(false);
    if (engine::GameObject* close = closeBtn.Get()) close->SetActive(false);
    SetBackdrop(0.0f);
}

void Menu::Start() {
    engine::LogLine(engine::LogLevel::Info)
        << "buff:" << static_cast<int>(SelectBuffPop::GetBuffValue(SelectBuffPop::kLightningCharges));
    Refresh();
}

void Menu::Update() {
    // No charge is spent on a sweep that cannot start: the button rests while one runs.
    if (engine::Button* button = shanDianBtn.Get())
        if (const LaserCleaner* cleaner = LaserCleaner::Instance())
            if (button->GetInteractableSelf() != cleaner->electBtnInteractable) button->SetInteractable(cleaner->electBtnInteractable);
}

void Menu::OnDestroy() {
    // The slide is filed under the panel's transform and the fade under the image, so these are
    // the targets to kill.
    if (engine::GameObject* panel = menu.Get()) engine::Tweens::Kill(panel->GetTransform());
    if (engine::Image* bg = openBG.Get()) engine::Tweens::Kill(bg);
}

void Menu::OpenMenu() {
    ClickSound();
    // Toggles wantOpen_ and not state. During an opening slide state is still false, so toggling
    // it would ask for open again instead of turning the panel back.
    Slide(!wantOpen_);
}

void Menu::CloseMenu() {
    ClickSound();
    if (!wantOpen_) return;
    Slide(false);
}

void Menu::ShowCaptions(bool show) {
    for (auto& caption : captions)
        if (engine::GameObject* go = caption.Get()) go->SetActive(show);
}

void Menu::Slide(bool open) {
    wantOpen_ = open;
    // Changes the shared count just when the menu's own share changes. Open, then close halfway
    // through the slide, gives +1 and -1; asking for the same state twice adds nothing.
    if (open != counted_) {
        Gold::ChangePopCount(open ? 1 : -1);
        counted_ = open;
    }
    if (engine::GameObject* close = closeBtn.Get()) close->SetActive(false);
    if (open) ShowCaptions(true);
    // The tween callbacks hold a handle and not this, because they run later and the menu may be
    // gone by then.
    engine::Handle<Menu> self(this);
    if (engine::GameObject* panel = menu.Get()) {
        engine::Transform* t = panel->GetTransform();
        engine::Tweens::Kill(t);
        engine::Tweens::DoLocalMove(t, open ? openPos : closePos, kSlideSeconds).SetUpdate(true).OnComplete([self, open] {
            Menu* m = self.Get();
            // A slide that no longer matches the last request must not settle the state, or a
            // reversed opening would show the close button on a closing menu.
            if (!m || m->wantOpen_ != open) return;
            m->state = open;
            if (engine::GameObject* close = m->closeBtn.Get()) close->SetActive(open);
            m->ShowCaptions(open);
        });
    } else {
        // With no panel there is no slide to wait for, so the state settles at once.
        state = open;
    }
    if (engine::Image* bg = openBG.Get()) {
        engine::Tweens::Kill(bg);
        // The getter reads backdrop_, so a fade turned round midway continues from the present
        // dimming and does not jump to an end value.
        engine::Tweens::DoFloat([self] { return self ? self->backdrop_ : 0.0f; },
                                [self](float a) {
                                    if (self) self->SetBackdrop(a);
                                },
                                open ? 1.0f : 0.0f, kSlideSeconds, bg)
            .SetUpdate(true);
    }
}

void Menu::SetBackdrop(float alpha) {
    backdrop_ = std::clamp(alpha, 0.0f, 1.0f);
    if (engine::Image* bg = openBG.Get()) {
        // backdrop_ is a share of the full dimming: at 0.5, with openBGAlpha 0.45, the image alpha
        // is 0.225.
        bg->color.a = backdrop_ * openBGAlpha;
        bg->raycastTarget = false;  // the backdrop only dims; the open menu's count keeps the board still
    }
}

void Menu::ShowShanDianPop() {
    ClickSound();
    // With nothing left the press offers the refill and returns before a use is counted or a
    // charge is taken.
    if (shanDianSkillCount <= 0) {
        if (ShanDianSkillPop* pop = shanDianSkillPop.Get()) pop->Show();
        return;
    }
    // Using the skill is what this guide step waits for, so the press also ends its display: time
    // runs at normal speed again and the mask, text and finger are hidden.
    if (GuideController* guide = GuideController::Instance();
        guide && guide->guideIndex == static_cast<int>(GuideIndex::ShanDianSkill)) {
        engine::Time::SetTimeScale(1.0f);
        for (engine::GameObject* go : {guide->mask.Get(), guide->contentObj.Get(), guide->clickFinger.Get()})
            if (go) go->SetActive(false);
        // The guide lifted the button above its mask; it goes home first in its strip.
        if (engine::GameObject* home = guide->shanDianParent.Get())
            if (engine::Button* button = shanDianBtn.Get()) {
                button->GetTransform()->SetParent(home->GetTransform(), true);
                button->GetTransform()->SetAsFirstSibling();
            }
    }
    // The running total is held by DataManager and copied to the save. Without a DataManager the
    // saved number itself is raised by one.
    if (DataManager* data = DataManager::Instance()) {
        ++data->UseThunderCount;
        GamePrefs::SetInt(RecorderKey::UseThunderCount, data->UseThunderCount);
    } else {
        GamePrefs::SetInt(RecorderKey::UseThunderCount, GamePrefs::GetInt(RecorderKey::UseThunderCount) + 1);
    }
    BoxawardSystem::Refresh();
    if (LaserCleaner* cleaner = LaserCleaner::Instance()) cleaner->StartClear();
    --shanDianSkillCount;
    GamePrefs::SetInt(RecorderKey::ShanDianSkillCount, shanDianSkillCount);
    ShowCount();
}

// Closes the refill pop, then asks for the video. The answer may come after the menu is destroyed,
// hence the handle; an unwatched video shows a tip and leaves the charges as they were.
void Menu::ShanDian() {
    engine::Handle<Menu> self(this);
    auto answer = [self](bool watched) {
        if (!watched) {
            TipPop::GenerateStarTip(2);
            return;
        }
        Menu* m = self.Get();
        if (!m) return;
        // Sets the count to the maximum and does not add to it: from 0 with a maximum of 3 the
        // result is 3.
        m->shanDianSkillCount = m->shanDianSkillMaxCount;
        GamePrefs::SetInt(RecorderKey::ShanDianSkillCount, m->shanDianSkillCount);
        m->ShowCount();
    };
    if (ShanDianSkillPop* pop = shanDianSkillPop.Get()) pop->Close();
    if (SDKManager* sdk = SDKManager::Instance()) sdk->ShowADS(kRefillPlacement, answer);
}

void Menu::OpenDoubleFilePop() {
    ClickSound();
    // An open or opening menu counts here too, so this entry does nothing until the menu is
    // closed.
    if (Gold::PopCount() > 0) return;
    GuideManager* guides = GuideManager::Instance();
    if (guides) {
        const GuideManager& g = *guides;
        if (g.accelerateGuiding || g.buyGuiding || g.mergeGuiding || g.trashGuiding || g.automergeGuiding || g.aimGuiding ||
            g.ufoGuiding || g.challengeGuiding || g.turntableGuiding || g.rankupGuiding || g.bankGuiding || g.battleGuiding)
            return;
    }
    SpeedUpPop* pop = SpeedUpPop::Instance();
    // The speed-up guide is missing from the checks above because this press is the one it asks
    // for. It is marked as done, stopped, and time is set running again.
    if (guides && guides->speedupGuiding) {
        GamePrefs::SetInt(RecorderKey::SpeedUpGuide, 1);
        guides->StopSpeedUpGuide();
        engine::Time::SetTimeScale(1.0f);
        if (pop)
            if (engine::GameObject* free = pop->freeBtn.Get()) free->SetActive(true);
    }
    ShootShop3D* shop = ShootShop3D::Instance();
    if (!shop || !pop) return;  // nothing to open: nothing is counted
    shop->OnSpeedBtn();
    // Nothing in Menu takes this 1 back.
    Gold::ChangePopCount(1);
    pop->InitSpeedUp();
}

// Mirrors the speed-up entry with the roles swapped: here speedupGuiding blocks the press and
// accelerateGuiding is the guide it completes. No pop is counted here.
void Menu::AccelerateGuidMerge() {
    ClickSound();
    if (Gold::PopCount() > 0) return;
    if (GuideManager* guides = GuideManager::Instance()) {
        const GuideManager& g = *guides;
        if (g.automergeGuiding || g.buyGuiding || g.mergeGuiding || g.trashGuiding || g.aimGuiding || g.speedupGuiding ||
            g.ufoGuiding || g.challengeGuiding || g.turntableGuiding || g.rankupGuiding || g.bankGuiding || g.battleGuiding)
            return;
        if (guides->accelerateGuiding) {
            GamePrefs::SetInt(RecorderKey::AccelerateGuid, 1);
            guides->StopAccelerateGuide();
        }
    }
    if (AccelerateMergePop* pop = AccelerateMergePop::Instance()) pop->OnOpenBtn();
}

// Call after the charge buff changes. It raises the maximum without granting charges: 2/2 becomes
// 2/3 when the buff goes from 0 to 1.
void Menu::Refresh() {
    shanDianSkillMaxCount = MaxCharges();
    ShowCount();
}

void Menu::ShowCount() {
    if (engine::Text* text = ShanDianText.Get())
        text->text = std::to_string(shanDianSkillCount) + "/" + std::to_string(shanDianSkillMaxCount);
}

engine::GameObject* Menu::UpController(std::string_view value, engine::Transform* parent) {
    return TipPop::UpController(value, parent);
}

// state and wantOpen differ while a slide is under way, which lets a reader of the dump tell
// moving from settled.
void Menu::Describe(nlohmann::json& out) const {
    out["menu"] = {{"state", state},
                   {"wantOpen", wantOpen_},
                   {"shanDianSkillCount", shanDianSkillCount},
                   {"shanDianSkillMaxCount", shanDianSkillMaxCount}};
}

}  // namespace bulwark
