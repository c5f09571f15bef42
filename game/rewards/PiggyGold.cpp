#include "game/rewards/PiggyGold.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Menu.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TTADManager.h"
#include "game/progression/League.h"
#include "game/rewards/OfflineReward.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {
namespace {

constexpr const char* kOpenAudio = "openPiggyAudio";
constexpr const char* kGetAudio = "getPiggyAudio";

bool Shown(const engine::Handle<engine::GameObject>& go) {
    const engine::GameObject* object = go.Get();
    return object && object->IsActiveInHierarchy();
}

}  // namespace

PiggyGold* PiggyGold::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<PiggyGold>() : nullptr;
}

void PiggyGold::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    // Deposits may come before the first frame; the caps must be there for them.
    InitLeagueMax();
}

void PiggyGold::Start() {
    InitLeagueMax();
    UpdateUI();
}

void PiggyGold::InitLeagueMax() {
    const League* league = League::Instance();
    if (!league) return;
    for (int i = 0; i < kLeagueCount; ++i) leagueMax[static_cast<std::size_t>(i)] = 2.0f * league->leagueTarget[static_cast<std::size_t>(i)];
}

float PiggyGold::Content() { return GamePrefs::GetNumberText(RecorderKey::PiggyGold); }

float PiggyGold::Cap() const {
    const int league = std::clamp(GamePrefs::GetInt(RecorderKey::league), 0, kLeagueCount - 1);
    return leagueMax[static_cast<std::size_t>(league)];
}

void PiggyGold::UpdateUI() {
    const float content = Content();
    const float cap = Cap();
    float shown = std::min(content, cap);
    if (engine::Slider* slider = goldSlider.Get()) {
        slider->SetMaxValue(cap);
        slider->SetValueWithoutNotify(content);
        shown = slider->GetValue();
    }
    const std::string label = Conversion::StringUnit(shown >= cap ? cap : content);
    if (engine::Text* text = gold.Get()) text->text = label;
    if (engine::Text* text = popGold.Get()) text->text = label;
}

void PiggyGold::GetGold(float number) {
    float sum = Content() + number;
    // The gauge's maximum in force: a full bank stays at its cap.
    const float cap = goldSlider ? goldSlider->GetMaxValue() : Cap();
    if (sum > cap) sum = cap;
    if (engine::Slider* slider = goldSlider.Get()) slider->SetValueWithoutNotify(sum);
    if (engine::Text* label = gold.Get()) label->text = Conversion::StringUnit(sum);
    GamePrefs::SetString(RecorderKey::PiggyGold, Conversion::StoreText(sum));
    UpdateUI();
}

void PiggyGold::UseGold() {
    const float amount = Content();
    // Four credits of a quarter each, every one fed to the progress bar too.
    if (FlyDiamond* fly = FlyDiamond::Instance()) fly->DestroyBrick(amount * 0.25f, true, true);
    GamePrefs::SetString(RecorderKey::PiggyGold, "0");
    UpdateUI();  // the gauge at 0, the labels "0"
}

void PiggyGold::OnPiggyBtn() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    engine::GameObject* pop = piggyPop.Get();
    if (!pop || popOpen_) return;  // open already: the panel does not scale in again
    UpdateUI();
    popOpen_ = true;
    pop->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
    if (engine::GameObject* panel = scalePop.Get()) {
        engine::Transform* t = panel->GetTransform();
        // A close still scaling out is cut short: the pop stays.
        engine::Tweens::Kill(t);
        t->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::DoScale(t, kPopScale, kPopSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    StopOpenAudio();
    if (auto* audio = AudioManager::Instance()) audioGO = audio->PlayAudio(kOpenAudio);
}

void PiggyGold::OnBackBtn() {
    if (!popOpen_) return;  // a second close while scaling out changes nothing
    popOpen_ = false;
    if (engine::GameObject* free = freeBtn.Get()) free->SetActive(false);
    engine::Handle<PiggyGold> self(this);
    auto finish = [self] {
        PiggyGold* bank = self.Get();
        if (!bank) return;
        if (engine::GameObject* pop = bank->piggyPop.Get()) pop->SetActive(false);
        engine::Time::SetTimeScale(1.0f);
        bank->StopOpenAudio();
    };
    engine::GameObject* panel = scalePop.Get();
    if (!panel) {
        finish();
        return;
    }
    engine::Transform* t = panel->GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::DoScale(t, 0.0f, kPopSeconds).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(finish);
}

void PiggyGold::Pay() {
    UseGold();
    OnBackBtn();
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(kGetAudio);
    StopOpenAudio();
}

void PiggyGold::OnFreeBtn() {
    if (!popOpen_) return;
    Pay();
}

void PiggyGold::OnClaimBtn() {
    TTADManager* ads = TTADManager::Instance();
    // One reward per watched video: a handler left from an earlier press must not pay again.
    if (ads && ads->couldShow) ads->RemoveRewardFinish(*this);
    engine::Handle<PiggyGold> self(this);
    const bool asked = TTADManager::RequestVideo(*this, kVideoOffer, [self] {
        PiggyGold* bank = self.Get();
        // The pop may have been closed (or paid by the free claim) while the video played.
        if (!bank || !bank->popOpen_) return;
        if (TTADManager* a = TTADManager::Instance()) a->Ad_View(kVideoOffer);
        bank->Pay();
    });
    if (!asked) return;  // the "no video" toast; nothing else changes
    ads->CheckRewardEvent();
    if (!checkButton_.IsConnected()) checkButton_ = ads->CheckButton.Connect([] {});
    GamePrefs::SetInt(RecorderKey::BankGuide, 1);
}

void PiggyGold::CheckBankGuide() {
    if (GamePrefs::GetInt(RecorderKey::maxFortLv) < 5) return;
    ShootShop3D* shop = ShootShop3D::Instance();
    if (shop && Shown(shop->speedUpPop)) return;
    if (const GuideManager* hints = GuideManager::Instance();
        hints && (hints->speedupGuiding || hints->aimGuiding || hints->bankGuiding))
        return;
    if (const OfflineReward* offline = OfflineReward::Instance(); offline && Shown(offline->offlineGO)) return;
    if (GamePrefs::GetInt(RecorderKey::BankGuide) != 0) return;
    engine::Time::SetTimeScale(0.0f);
    if (shop) shop->OnShopBackBtn();
    if (Menu* menu = Menu::Instance()) menu->CloseMenu();
}

void PiggyGold::RewardBasedVideo_OnAdClosed() {
    if (!adreward) return;
    adreward = false;
    UseGold();
    OnBackBtn();
}

void PiggyGold::StopOpenAudio() {
    engine::GameObject* player = audioGO.Get();
    audioGO = nullptr;
    // The player goes back to the sound pool by itself; it may be playing another effect by now.
    if (!player || !player->IsActiveSelf()) return;
    auto* source = player->GetComponent<engine::AudioSource>();
    if (source && source->clip && source->clip->Name() == kOpenAudio && source->IsPlaying()) source->Stop();
}

void PiggyGold::Describe(nlohmann::json& out) const {
    out["content"] = Content();
    out["cap"] = Cap();
    out["popOpen"] = popOpen_;
    out["freeShown"] = Shown(freeBtn);
    out["jingle"] = static_cast<bool>(audioGO);
}

}  // namespace bulwark
