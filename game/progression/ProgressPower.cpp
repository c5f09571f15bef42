// The progress component's strength estimates, the next-league offer and the downgrade.
#include "game/progression/Progress.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "game/board/Plantform3D.h"
#include "game/board/ShopManager.h"
#include "game/combat/ShootBall3D.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Menu3D.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/TipPop.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/League.h"

#include <algorithm>

namespace bulwark {

namespace {

// Estimates the strength of the weapons on the board, compares it with what the next league asks,
// and runs the league offer and the step down a league. GetCurPower scales the raw sum from
// GetCurPowerReal, and OnDowngradeBtn weighs it against GetNextPower to choose between a
// confirmation pop and the rewarded video. The video's callback leads to DowngradeReward, while
// the guided downgrade gets there without a video. Both paths lower the league first and then
// refit the level bars, since the new maximum is read from the league now current.
constexpr const char* kDowngradeOffer = "downgrade_level_rank";

// What each league needs, in single precision (index = league; 1 to 46 are read).
constexpr std::array<float, Progress::kLeaguePowerCount> kLeaguePower{
    6.0f,          6.0f,          42.0f,         90.0f,         208.0f,        516.0f,        1334.0f,
    3545.0f,       9613.0f,       27351.0f,      81224.0f,      251052.0f,     805462.0f,     2676617.0f,
    7704834.0f,    22292654.0f,   64788024.0f,   189028592.0f,  553433728.0f,  1625347456.0f, 4786648064.0f,
    1.4132009e10f, 4.18179e10f,   1.2399916e11f, 3.6838084e11f, 1.0963014e12f, 3.2678216e12f, 9.755052e12f,
    2.9160639e13f, 8.728081e13f,  2.6155148e14f, 7.846544e14f,  2.3564153e15f, 7.0835274e15f, 2.1313084e16f,
    6.418283e16f,  1.9343992e17f, 5.834566e17f,  1.7611177e18f, 5.319479e18f,  1.6078124e19f, 4.862652e19f,
    1.4715312e20f, 4.4556595e20f, 1.3498624e21f, 4.0915827e21f, 1.2408169e22f, 3.7646913e22f, 1.1427407e23f,
    3.4702004e23f, 1.05424684e24f, 3.1627404e24f, 9.488222e24f};

// Handles that are unset or whose object is gone are skipped, so callers need no check of their
// own.
void SetActive(const engine::Handle<engine::GameObject>& h, bool shown) {
    if (engine::GameObject* go = h.Get()) go->SetActive(shown);
}

void HideLeagueOffer(Progress& p) {
    SetActive(p.nextLeague, false);
    SetActive(p.suggestPop, false);
    if (Menu3D* menu = Menu3D::Instance()) SetActive(menu->tip, false);
}

}  // namespace

void Progress::InitLeaguePower() { league_power = kLeaguePower; }

float Progress::GetCurPowerReal() {
    const Plantform3D* board = Plantform3D::Instance();
    if (!board) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < board->SlotCount(); ++i) {
        const engine::GameObject* occupant = board->OccupantOf(i);
        if (!occupant || Plantform3D::IsCrate(*occupant)) continue;
        // Damage over shootRate: an attack of 10 at a shootRate of 0.5 adds 20, so a smaller
        // shootRate raises the estimate.
        if (const ShootBall3D* weapon = Plantform3D::WeaponOf(occupant)) sum += weapon->shootAtack * (1.0f / weapon->shootRate);
    }
    return sum;
}

float Progress::GetCurPower() {
    float upgrade = 1.0f;
    if (const ShopManager* shop = ShopManager::Instance()) {
        // The stored level counts from 1 and the table from 0: level 3 reads entry 2, and a level
        // of 0 or past the end takes the nearest entry.
        const int step = std::clamp(GamePrefs::GetInt(RecorderKey::upLevel) - 1, 0, static_cast<int>(shop->upAddition.size()) - 1);
        upgrade = shop->upAddition[static_cast<std::size_t>(step)];
    }
    // The rank addition is a percentage, so 25 gives a factor of 1.25.
    const float bonus = (100.0f + GamePrefs::GetFloat(RecorderKey::rankAddition_ATK)) / 100.0f;
    return GetCurPowerReal() * upgrade * bonus;
}

// Reads the member table that InitLeaguePower fills. League 1 reads index 2, which is 42; the last
// league stays on the last entry.
float Progress::GetNextPower() const {
    const int index = std::clamp(GamePrefs::GetInt(RecorderKey::league) + 1, 0, kLeaguePowerCount - 1);
    return league_power[static_cast<std::size_t>(index)];
}

void Progress::ShowNextLeague() {
    SetActive(nextLeague, true);
    if (Menu3D* menu = Menu3D::Instance()) SetActive(menu->tip, true);
}

void Progress::OnNextLeagueBtn() { SetActive(suggestPop, true); }

void Progress::OnCancleBtn() { SetActive(suggestPop, false); }

void Progress::OnSureBtn() {
    if (BossChallenge* challenge = BossChallenge::Instance()) challenge->DoBossChallenge();
}

void Progress::OnDowngradeBtn() {
    const engine::GameObject* confirm = downgradePop.Get();
    // The pop appears only while the board is already strong enough for the next league. A press
    // while it is open, or when there is no pop, goes on to the video.
    if (GetCurPower() >= GetNextPower() && confirm && !confirm->IsActiveSelf()) {
        SetActive(downgradePop, true);
        return;
    }
    RequestDowngradeVideo();
}

void Progress::RequestDowngradeVideo() {
    TTADManager* ads = TTADManager::Instance();
    if (!ads || !ads->couldShow) {
        engine::LogLine(engine::LogLevel::Info) << "noad";
        TipPop::GenerateStarTip(2);
        return;
    }
    ads->Ad_Button_Click(kDowngradeOffer);
    ads->Ad_Show_Event(kDowngradeOffer);
    ads->AutoShowReward();
    // The callback may run after this component is gone, so it holds a handle and looks the object
    // up again instead of capturing this.
    engine::Handle<Progress> self(this);
    ads->AddRewardFinish(*this, [self] {
        if (Progress* p = self.Get()) p->DowngradeReward();
    });
}

void Progress::DowngradeReward() {
    if (TTADManager* ads = TTADManager::Instance()) ads->Ad_View(kDowngradeOffer);
    HideLeagueOffer(*this);
    League* league = League::Instance();
    // Without a league the offer is still hidden, but the bars, the enemies and the kill count
    // stay as they were.
    if (!league) return;
    league->LeagueDown();
    maxValue = league->leagueTarget[static_cast<std::size_t>(League::CurrentLeague())];
    value = 0.0f;
    for (auto* bar : {slider.Get(), slidercopy.Get(), menuSlider.Get(), menuSlider1.Get()})
        if (bar) {
            bar->SetMaxValue(maxValue);
            bar->SetValue(0.0f);
        }
    // One hundredth of the new target: a target of 200 gives a step of 2.
    SliderSubtraction = maxValue / 100.0f;
    AllScreenKill();
    destroyNumber = 0;
}

// Unlike DowngradeReward, a missing league skips only the bar work; the screen is still cleared
// and the guide is still marked done and closed.
void Progress::OnDowngradeBtn_Guide() {
    HideLeagueOffer(*this);
    League* league = League::Instance();
    if (league) {
        league->LeagueDown();
        maxValue = league->leagueTarget[static_cast<std::size_t>(League::CurrentLeague())];
        // The main bar is left out here because its progress carries over: at 80 with a new
        // maximum of 50, it ends at 50 and value follows.
        for (auto* bar : {slidercopy.Get(), menuSlider.Get(), menuSlider1.Get()})
            if (bar) bar->SetValue(0.0f);
        for (auto* bar : {slider.Get(), slidercopy.Get(), menuSlider.Get(), menuSlider1.Get()})
            if (bar) bar->SetMaxValue(maxValue);
        // The main bar keeps its value, limited by its new maximum.
        if (engine::Slider* bar = slider.Get()) value = bar->GetValue();
        SliderSubtraction = maxValue / 100.0f;
    }
    AllScreenKill();
    destroyNumber = 0;
    GamePrefs::SetInt(RecorderKey::DowngradeGuide, 1);
    SetActive(downgradeGuide, false);
    SetActive(guide, false);
}

}  // namespace bulwark
