/*
 * Runs a prize wheel from opening to payout. The video and diamond buttons both lead to Spin,
 * where GetReward draws a row, picks a stop angle and stores the payout in TurnReward; the face
 * then turns, and EndSpin pays, restores the buttons and shows the reward pop. The flags
 * videoPending_, spinning_ and closing_ keep these steps from overlapping, while the spin count,
 * price and wheel level are kept in GamePrefs. Opening sets the time scale to 0, so the tweens
 * here ask for SetUpdate(true) and the routines wait in real time. A second small behaviour pulses
 * a sector's frame.
 */
#include "game/rewards/TurnTable.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/PackageManager.h"
#include "game/board/Plantform3D.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/Pepper.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/TipPop.h"
#include "game/foundation/UIText.h"
#include "game/progression/RankPop.h"
#include "game/progression/SelectBuffPop.h"
#include "game/rewards/AchievementSystem.h"
#include "game/rewards/SpeedUpGrant.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bulwark {
namespace {

// Gives null for an empty handle, so code that goes on to use the transform has to test it first.
engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& h) {
    engine::GameObject* g = h.Get();
    return g ? g->GetTransform() : nullptr;
}

void Play(const char* sound) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(sound);
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

std::string OneDecimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

int Star() { return GamePrefs::GetInt(RecorderKey::star); }

// Grows `t` from nothing to full size. The running tween is killed before the scale is set to 0,
// otherwise two tweens would write the same scale.
void ScaleIn(engine::Transform* t, float seconds) {
    if (!t) return;
    engine::Tweens::Kill(t);
    t->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::DoScale(t, 1.0f, seconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

// The look index of wheel level `v` (1.0, 1.5, 2.0, 2.5), -1 for any other value.
int LookOf(double v) {
    // Each level is one step of 0.5: 2.0 gives 2.0 steps and index 2. A level of 2.25 gives 2.5
    // steps, rounds to 3, misses it by 0.5 and is refused; the 0.01 tolerance absorbs float error.
    const double steps = (v - 1.0) / 0.5;
    const long index = std::lround(steps);
    if (index < 0 || index > 3 || std::fabs(steps - static_cast<double>(index)) > 0.01) return -1;
    return static_cast<int>(index);
}

}  // namespace

TurnTable* TurnTable::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<TurnTable>() : nullptr;
}

// The rows cover 0..99 without gaps, so the width of a row is its chance in percent: 1, 2, 2, 35,
// 30 and 30. A draw of 37 falls in 5..39 and gives the forts. A value outside the rows falls back
// to the last one, the speed-up.
const TurnRow& TurnTable::RowOf(int r) {
    for (const TurnRow& row : kRows)
        if (r >= row.fromDraw && r <= row.toDraw) return row;
    return kRows.back();
}

int TurnTable::ReadFreeSpins() {
    const int stored = GamePrefs::GetInt(RecorderKey::FreeTurnTable);
    const int spins = std::clamp(stored, 0, 3);
    if (spins != stored) {
        engine::LogLine(engine::LogLevel::Warning) << "turntable: stored video spins " << stored << " are out of 0..3, read as "
                                                   << spins;
        // Writing the clamped value back means the same bad value is not reported again on the
        // next read.
        GamePrefs::SetInt(RecorderKey::FreeTurnTable, spins);
    }
    return spins;
}

void TurnTable::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    RefreshBuff();
}

void TurnTable::Start() {
    // A stored price below 5, 0 included, counts as 5, the price of the first upgrade. The clamped
    // value stays in memory and is not stored here.
    starPrice = std::clamp(GamePrefs::GetInt(RecorderKey::TurntablePrice), kSpinPrice, kTopPrice);
    if (engine::Text* t = starText.Get()) t->text = std::to_string(starPrice);
    // The buff pop tells after every buff taken; the label's maximum follows.
    if (SelectBuffPop* buffs = SelectBuffPop::Instance()) {
        // The callback holds a handle instead of `this`, so an event that arrives after the wheel
        // is destroyed does nothing.
        engine::Handle<TurnTable> self(this);
        buffSubscription_ = buffs->callback.Connect([self] {
            if (TurnTable* t = self.Get()) t->RefreshBuff();
        });
    }
}

// A wheel that is shrinking away is still active but already counts as closed, so spin buttons and
// late video answers are ignored during the closing tween.
bool TurnTable::IsOpen() const {
    const engine::GameObject* go = turntableGO.Get();
    return go && go->IsActiveSelf() && !closing_;
}

// Without a stored level, the level follows from the upgrade price: each 5 above the first price
// adds 0.5. A price of 15 gives (15 - 5) / 5 * 0.5 + 1 = 2.0. `starPrice` must therefore be read
// before this is called.
float TurnTable::Level() const {
    const float fallback = static_cast<float>(starPrice - kSpinPrice) / 5.0f * 0.5f + 1.0f;
    return GamePrefs::HasKey(RecorderKey::UpgradeTurn) ? GamePrefs::GetFloat(RecorderKey::UpgradeTurn) : fallback;
}

void TurnTable::RefreshBuff() {
    maxCount = 3 + static_cast<int>(SelectBuffPop::GetBuffValue(6));
    // During a spin the label is left alone: a video spin already shows the reduced count, while
    // the stored one is not lowered until EndSpin.
    if (IsOpen() && !spinning_) ShowCount(ReadFreeSpins());
}

// With spins left, the video button and the count are shown; at 0 the notice takes their place.
// `maxCount` affects the label alone and does not limit `count`.
void TurnTable::ShowCount(int count) {
    if (engine::Text* t = freeCountText.Get()) t->text = std::to_string(count) + "/" + std::to_string(maxCount);
    const bool left = count > 0;
    if (engine::Button* b = adBtn.Get()) SetShown(b->GetGameObject(), left);
    if (engine::Text* t = freeCountText.Get()) SetShown(t->GetGameObject(), left);
    if (engine::Text* t = NoticeText.Get()) SetShown(t->GetGameObject(), !left);
}

void TurnTable::OnOpenBtn() {
    Play("clickBtn");
    // Opening the wheel while its guide runs ends the guide, stores it as done and arms
    // `turnGuide`, which fixes the prize of the next spin, whichever button starts it.
    if (GuideManager* g = GuideManager::Instance(); g && g->turntableGuiding) {
        GamePrefs::SetInt(RecorderKey::TurntableGuide, 1);
        g->StopTurntableGuide();
        turnGuide = true;
    }
    // The price is read again: the daily reset may have run since the scene started.
    starPrice = std::clamp(GamePrefs::GetInt(RecorderKey::TurntablePrice), kSpinPrice, kTopPrice);
    if (engine::Text* t = starText.Get()) t->text = std::to_string(starPrice);
    if (engine::Button* b = starBtn.Get()) b->SetInteractable(starPrice < kTopPrice);
    CheckButton();
    // A close may still be shrinking the panel. Clearing the flag makes IsOpen true again, and
    // ScaleIn below kills that tween before growing the panel.
    closing_ = false;
    SetShown(turntableGO.Get(), true);
    ScaleIn(TransformOf(turntable), 0.3f);
    if (engine::Transform* face = TransformOf(fg)) {
        engine::Tweens::Kill(face);
        // The face starts upright at each opening, whatever angle the last spin left it at.
        face->SetLocalEulerAngles(glm::vec3(0.0f));
    }
    ShowCount(ReadFreeSpins());
    engine::Time::SetTimeScale(0.0f);
    UpdateTurntableLv();
    // This must come after the price label is written, since at the top level it replaces the
    // price with the "MAX" text.
    InitTurnBG();
}

void TurnTable::CheckButton() { SetInteractable(adBtn, !videoPending_ && !spinning_ && ReadFreeSpins() > 0); }

// Switches the three buttons without looking at the spin count, so a caller that turns them on has
// to settle the video button afterwards if no spins may be left.
void TurnTable::SetSpinButtons(bool on) {
    SetInteractable(backBtn, on);
    SetInteractable(adBtn, on);
    SetInteractable(freeBtn, on);
}

void TurnTable::AllFramesOff() {
    for (auto& frame : bounds) SetShown(frame.Get(), false);
}

float TurnTable::GetReward() {
    Play("zhuanPan");
    engine::Random& random = engine::Engine::Current()->GetRandom();
    // The upper bound is exclusive, giving draws 0..99; the angle draw below adds 1 to its bound
    // so that `toAngle` can come up too.
    const int r = random.Range(0, 100);
    const TurnRow* row = &RowOf(r);
    if (turnGuide) {
        turnGuide = false;  // the hinted first spin lands on the speed-up
        row = &kRows.back();
    }
    const int a = random.Range(row->fromAngle, row->toAngle + 1);
    // The subtraction gives the row's index because `row` points into `kRows` on both paths,
    // whether from RowOf or from the guided choice.
    lastRow_ = static_cast<int>(row - kRows.data());
    lastAngle_ = static_cast<float>(a);
    engine::Handle<TurnTable> self(this);
    // The payout keeps its own copy of the row and runs at the end of the turn. Nothing is granted
    // at the time of the draw.
    const TurnRow chosen = *row;
    TurnReward = [self, chosen] {
        if (TurnTable* t = self.Get()) t->PayPrize(chosen);
    };
    if (engine::Image* img = rewardImg.Get()) img->sprite = rewardSprites[static_cast<std::size_t>(row->sprite)];
    if (engine::GameObject* name = rewardName.Get())
        if (UIText* text = name->GetComponent<UIText>()) text->SetKey(rewardNames[static_cast<std::size_t>(row->prize)]);
    // 1440 is four full turns, so the face ends in the same position as at `a`: -50 becomes -1490,
    // which is again -50.
    return static_cast<float>(a - 1440);
}

void TurnTable::PayPrize(const TurnRow& row) {
    // `frame` is the sector's place in `bounds`, not the row's index: the forts are row 3 but
    // light frame 5.
    SetShown(bounds[static_cast<std::size_t>(row.frame)].Get(), true);
    switch (row.prize) {
        case TurnPrize::Peppers:
            if (Pepper* pepper = Pepper::Instance()) pepper->OnGotPepper(2.0f);
            break;
        case TurnPrize::Diamonds:
            if (FlyDiamond* fly = FlyDiamond::Instance()) fly->IAP_Star(TransformOf(generatePos));
            if (Diamond* d = Diamond::Instance()) d->GetDiamond(20);
            break;
        case TurnPrize::Gold: {
            const Plantform3D* board = Plantform3D::Instance();
            const BrickGenerate* bricks = BrickGenerate::Instance();
            FlyDiamond* fly = FlyDiamond::Instance();
            // The gold needs all three objects: the board for the level, the bricks for the rate
            // and the flight to pay it. If one is missing, the spin pays no gold.
            if (!board || !bricks || !fly) break;
            // The stored level counts from 1 and the table from 0. The clamp keeps `level - 1`
            // inside the table even when nothing useful is stored.
            const int level = std::clamp(GamePrefs::GetInt(RecorderKey::maxFortLv), 1, BrickGenerate::kRewardLevels);
            const float k = static_cast<float>(bricks->offlineOneHealth[static_cast<std::size_t>(level - 1)]);
            // The amount works out to 2400 times the board's top level times `k`. With level 10
            // and `k` 0.5 that is 10 * 60 * 120 * 0.5 / 3 = 12000.
            fly->DestroyBrick(board->GetMaxLevel() * 60.0f * 120.0f * k / 3.0f, false, true);
            break;
        }
        case TurnPrize::Forts:
            if (PackageManager* packages = PackageManager::Instance()) packages->GenerateByEvent(4);
            break;
        case TurnPrize::Sunflower:
            if (SunFlower* sun = SunFlower::Instance()) sun->StartCoin5X();
            break;
        case TurnPrize::SpeedUp:
            // The seconds still left from an earlier speed-up go into the calculation of the new
            // length.
            RunSpeedUp(TurnTableSpeedUpSeconds(SpeedUpSecondsLeft()));
            break;
    }
}

// `left` is the count to store after a video spin; a diamond spin passes 0, which EndSpin ignores.
// `spinning_` is set first and stays set until EndSpin, which blocks further spins and closing.
void TurnTable::Spin(bool video, int left) {
    spinning_ = true;
    const float target = GetReward();
    engine::Transform* face = TransformOf(fg);
    engine::Handle<TurnTable> self(this);
    auto end = [self, video, left] {
        if (TurnTable* t = self.Get()) t->EndSpin(video, left);
    };
    // Without a face there is nothing to turn, but the spin has been paid for, so it ends and pays
    // at once.
    if (!face) {
        end();
        return;
    }
    engine::Tweens::Kill(face);
    engine::Tweens::DoLocalRotate(face, glm::vec3(0.0f, 0.0f, target), kSpinSeconds, engine::RotateMode::Fast)
        .SetUpdate(true)
        .OnComplete(end);
}

void TurnTable::EndSpin(bool video, int left) {
    // The flag must be cleared before CheckButton runs, which keeps the video button off while a
    // spin is under way.
    spinning_ = false;
    if (TurnReward) {
        // The payout is moved out and the member cleared before the call, so one draw cannot be
        // paid twice, even if the payout leads back here.
        auto prize = std::move(TurnReward);
        TurnReward = nullptr;
        prize();
    }
    if (video) {
        CheckButton();
        SetSpinButtons(true);
        // The video spin is taken from the stored count here, after the turn, and not when the
        // video ends.
        GamePrefs::SetInt(RecorderKey::FreeTurnTable, left);
    } else {
        CheckButton();
        SetSpinButtons(true);
        const int spins = ReadFreeSpins();
        GamePrefs::SetInt(RecorderKey::FreeTurnTable, spins);
        if (engine::Text* t = freeCountText.Get()) t->text = std::to_string(spins) + "/" + std::to_string(maxCount);
        // SetSpinButtons has just turned the video button on regardless of the count, so it is
        // turned off again when no video spins remain.
        SetInteractable(adBtn, spins > 0);
    }
    Play("zhuanPanReward");
    SetShown(rewardPop.Get(), true);
    if (engine::GameObject* pop = rewardPop.Get()) ScaleIn(pop->GetTransform(), 0.2f);
}

void TurnTable::OnAdBtn() {
    Play("clickBtn");
    if (videoPending_ || spinning_ || !IsOpen() || ReadFreeSpins() <= 0) return;
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // Until the video answers, no other spin starts and the wheel stays open.
    videoPending_ = true;
    SetSpinButtons(false);
    engine::Handle<TurnTable> self(this);
    sdk->ShowADS(kVideoPlacement, [self](bool ok) {
        TurnTable* t = self.Get();
        if (!t) return;
        t->videoPending_ = false;
        // The count is read again when the answer comes, as it may have changed since the button
        // was pressed, for example through the daily reset.
        const int spins = ReadFreeSpins();
        if (!ok || !t->IsOpen() || t->spinning_ || spins <= 0) {
            if (ok) engine::LogLine(engine::LogLevel::Info) << "turntable: the video ended with no spin to give; nothing paid";
            t->SetSpinButtons(true);
            // The order matters: SetSpinButtons turns all three on, then CheckButton turns the
            // video button off if no spins are left.
            t->CheckButton();
            return;
        }
        // With a DataManager, its counter, the stored value and its listeners move together;
        // without one, the stored value alone goes up.
        if (DataManager* data = DataManager::Instance()) {
            ++data->DrawCount;
            GamePrefs::SetInt(RecorderKey::DrawCount, data->DrawCount);
            data->RaiseCountersChanged();
        } else {
            GamePrefs::SetInt(RecorderKey::DrawCount, GamePrefs::GetInt(RecorderKey::DrawCount) + 1);
        }
        AchievementSystem::AddCurTaskNum(0, 1);
        t->AllFramesOff();
        SetInteractable(t->backBtn, false);
        const int left = spins - 1;
        // The label runs ahead of the stored count: with 3 spins stored it shows 2 during the
        // turn, and EndSpin then stores the 2.
        if (engine::Text* text = t->freeCountText.Get()) text->text = std::to_string(left) + "/" + std::to_string(t->maxCount);
        if (left <= 0) {
            t->ShowCount(0);
        } else {
            SetInteractable(t->adBtn, false);
        }
        SetInteractable(t->freeBtn, false);
        t->Spin(true, left);
        GamePrefs::SetInt(RecorderKey::TurntableGuide, 1);
    });
}

void TurnTable::OnFreeBtn() {
    Play("clickBtn");
    if (videoPending_ || spinning_ || !IsOpen()) return;
    if (Star() < kSpinPrice) {
        TipPop::GenerateStarTip(1);
        return;
    }
    // Without a Diamond object the price is taken straight from the stored balance. The check
    // above keeps it from going below 0.
    if (Diamond* d = Diamond::Instance()) d->UseDiamond(kSpinPrice);
    else GamePrefs::SetInt(RecorderKey::star, Star() - kSpinPrice);
    AllFramesOff();
    SetSpinButtons(false);
    Spin(false, 0);
}

// The price is also the progress of the upgrades: 5, 10 and 15 are paid in turn, 30 in all, and
// reaching 20 means there is nothing more to buy.
void TurnTable::OnStarBtn() {
    if (starPrice >= kTopPrice) return;  // the top level is reached
    if (Star() < starPrice) {
        TipPop::GenerateStarTip(1);
        return;
    }
    if (Diamond* d = Diamond::Instance()) d->UseDiamond(starPrice);
    else GamePrefs::SetInt(RecorderKey::star, Star() - starPrice);
    // Reported before the price goes up, so the amount is the one just paid.
    if (TTADManager* tt = TTADManager::Instance()) tt->Consume_Star("TurnTable", starPrice);
    if (starPrice < kTopPrice) {
        starPrice += 5;
        GamePrefs::SetInt(RecorderKey::TurntablePrice, starPrice);
        if (engine::Text* t = starText.Get()) t->text = std::to_string(starPrice);
    }
    if (starPrice == kTopPrice) ShowTopLevel();
    // The level follows from the raised price. After the first purchase the price is 10, so 5 / 5
    // * 0.5 + 1 = 1.5 is stored. UpdateTurntableLv and UpdateTurnBG read this value, so it has to
    // be written before them.
    GamePrefs::SetFloat(RecorderKey::UpgradeTurn, static_cast<float>(starPrice - kSpinPrice) / 5.0f * 0.5f + 1.0f);
    UpdateTurntableLv();
    SetShown(upgradePop.Get(), false);
    StartRoutine(UpdateTurnBG(), "UpdateTurnBG");
    // The maker may be unset, and calling an empty std::function throws.
    if (upgradePs) {
        if (engine::GameObject* burst = upgradePs(TransformOf(upgradePsParent))) {
            // The burst may be gone by the time the delayed call runs, so the call keeps a handle
            // and destroys the object if it still exists.
            engine::Handle<engine::GameObject> held(burst);
            Invoke("DestroyUpgradePs", 3.0f, [held] {
                if (engine::GameObject* g = held.Get()) engine::Engine::Current()->Destroy(g);
            });
        }
    }
    GamePrefs::SetInt(RecorderKey::TurntableGuide, 1);
}

void TurnTable::ShowTopLevel() {
    const auto language = engine::Engine::Current()->Get<engine::Application>().systemLanguage;
    const bool chinese = language == engine::SystemLanguage::Chinese || language == engine::SystemLanguage::ChineseSimplified;
    if (engine::Text* t = starText.Get()) t->text = chinese ? "最高级" : "MAX";
    SetInteractable(starBtn, false);
}

void TurnTable::OnUpgradeTurnBtn() {
    Play("clickBtn");
    if (engine::GameObject* pop = upgradePop.Get()) {
        pop->SetActive(true);
        ScaleIn(pop->GetTransform(), 0.2f);
    }
}

void TurnTable::OnUpgradeBackBtn() {
    Play("clickBtn");
    SetShown(upgradePop.Get(), false);
}

void TurnTable::UpdateTurntableLv() {
    const double v = GamePrefs::HasKey(RecorderKey::UpgradeTurn) ? GamePrefs::GetFloat(RecorderKey::UpgradeTurn) : 1.0;
    if (engine::Text* t = turntableLv.Get()) t->text = OneDecimal(v);
    if (engine::Text* t = curText.Get()) t->text = OneDecimal(v);
    if (engine::Text* t = nextText.Get()) t->text = OneDecimal(v + 0.5);
}

// Shows the stored level's look at once, without the growth that follows a purchase. A level that
// matches no look leaves the backgrounds as they are.
void TurnTable::InitTurnBG() {
    const int look = LookOf(Level());
    if (look < 0) return;
    SetShown(turntableBG[static_cast<std::size_t>(look)].Get(), true);
    if (look == 3) ShowTopLevel();
}

engine::Routine TurnTable::UpdateTurnBG() {
    co_await engine::WaitRealtime{0.1f};
    const int look = LookOf(Level());
    // Look 0 is the starting look and has none before it to replace; -1 means the level matches no
    // look.
    if (look < 1) co_return;
    engine::GameObject* next = turntableBG[static_cast<std::size_t>(look)].Get();
    if (!next) co_return;
    next->SetActive(true);
    engine::Transform* t = next->GetTransform();
    engine::Tweens::Kill(t);
    t->SetLocalScale(glm::vec3(0.0f));
    // The old look stays visible until the new one has grown over it. Going from 1.0 to 1.5 grows
    // entry 1 and then hides entry 0.
    engine::Handle<engine::GameObject> previous = turntableBG[static_cast<std::size_t>(look - 1)];
    engine::Tweens::DoScale(t, 1.0f, 0.6f).SetEase(engine::Ease::OutBack).SetUpdate(true).OnComplete([previous] {
        if (engine::GameObject* g = previous.Get()) g->SetActive(false);
    });
}

void TurnTable::CloseRewardPop() {
    Play("clickBtn");
    engine::Image* img = rewardImg.Get();
    engine::Handle<TurnTable> self(this);
    auto finish = [self] {
        TurnTable* t = self.Get();
        if (!t) return;
        // The game runs again behind the wheel.
        engine::Time::SetTimeScale(1.0f);
        // The closing tween shrinks the picture itself, while the next reward pop scales its own
        // root, so without this reset the picture would stay at size 0.
        if (engine::Image* i = t->rewardImg.Get()) i->GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        SetShown(t->rewardPop.Get(), false);
    };
    if (!img) {
        finish();
        return;
    }
    engine::Transform* tr = img->GetGameObject()->GetTransform();
    engine::Tweens::Kill(tr);
    engine::Tweens::DoScale(tr, 0.0f, 0.4f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(finish);
}

void TurnTable::OnBackBtn() {
    Play("clickBtn");
    if (!IsOpen() || spinning_ || videoPending_) return;
    // From here IsOpen is false, so a second press on the way back does not start another close.
    closing_ = true;
    if (GuideController::GetValue(BtnLimitType::LucklyTurn) == 0) {
        if (GuideController* guide = GuideController::Instance()) guide->ClosePageEffect(BtnLimitType::LucklyTurn);
        else GuideController::SetValue(static_cast<int>(BtnLimitType::LucklyTurn), 1);
    }
    if (engine::GameObject* button = turntableButton.Get()) button->SetActive(true);
    engine::Handle<TurnTable> self(this);
    auto finish = [self] {
        TurnTable* t = self.Get();
        if (!t) return;
        t->closing_ = false;
        SetShown(t->turntableGO.Get(), false);
        SetShown(t->rewardPop.Get(), false);
        // The panel's normal size is restored once it is hidden, so that it does not depend on the
        // next opening to undo the shrinking.
        if (engine::Transform* tr = TransformOf(t->turntable)) tr->SetLocalScale(glm::vec3(1.0f));
        engine::Time::SetTimeScale(1.0f);
        FinishPromotion();
        t->AllFramesOff();
    };
    engine::Transform* tr = TransformOf(turntable);
    if (!tr) {
        finish();
        return;
    }
    engine::Tweens::Kill(tr);
    engine::Tweens::DoScale(tr, 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(finish);
}

void TurnTable::OnDailyReset() {
    TurnTable* t = Instance();
    if (!t) return;
    t->starPrice = std::clamp(GamePrefs::GetInt(RecorderKey::TurntablePrice), kSpinPrice, kTopPrice);
    if (engine::Text* text = t->starText.Get()) text->text = std::to_string(t->starPrice);
    SetInteractable(t->starBtn, t->starPrice < kTopPrice);
    // A wheel that is closed reads its count and level when it opens, and a spin under way
    // refreshes its own labels at the end.
    if (t->IsOpen() && !t->spinning_) {
        t->ShowCount(ReadFreeSpins());
        t->CheckButton();
        t->UpdateTurntableLv();
    }
}

void TurnTable::Open() {
    if (TurnTable* t = Instance()) t->OnOpenBtn();
    else FinishPromotion();
}

void TurnTable::FinishPromotion() {
    if (GamePrefs::GetInt(RecorderKey::league) == 5 && GamePrefs::GetInt(RecorderKey::Turntable) == 1) {
        // The new state is stored before the swap runs, so a further call finds 2 and does not
        // repeat it.
        GamePrefs::SetInt(RecorderKey::Turntable, 2);
        RankPop::LevelBarSwap();
    }
}

void TurnTable::Describe(nlohmann::json& out) const {
    out["open"] = IsOpen();
    out["spinning"] = spinning_;
    out["videoPending"] = videoPending_;
    out["maxCount"] = maxCount;
    out["starPrice"] = starPrice;
    out["turnGuide"] = turnGuide;
    out["lastRow"] = lastRow_;
    out["lastAngle"] = lastAngle_;
    if (const engine::Transform* face = TransformOf(fg)) out["faceAngle"] = face->GetLocalEulerAngles().z;
    if (const engine::GameObject* pop = rewardPop.Get()) out["rewardShown"] = pop->IsActiveSelf();
}

void TurntableBound::OnEnable() { StartRoutine(Pulse(), "Pulse"); }

void TurntableBound::OnDisable() {
    if (engine::Image* img = GetGameObject()->GetComponent<engine::Image>()) {
        // The image is the target that Pulse gives its tweens, so this stops them. Alpha is then
        // put back to 1, since the frame may be hidden in mid-fade.
        engine::Tweens::Kill(static_cast<const engine::Object*>(img));
        img->color.a = 1.0f;
    }
}

// One round takes two seconds of real time: alpha falls to 0.5 in the first and returns to 1 in
// the second. Each wait matches its tween's length, so the two do not overlap. The getter and
// setter hold a handle in case the image is destroyed during a tween.
engine::Routine TurntableBound::Pulse() {
    for (;;) {
        engine::Image* img = GetGameObject()->GetComponent<engine::Image>();
        if (!img) co_return;
        engine::Handle<engine::Image> held(img);
        auto get = [held] { return held.Get() ? held.Get()->color.a : 1.0f; };
        auto set = [held](float a) {
            if (engine::Image* i = held.Get()) i->color.a = a;
        };
        engine::Tweens::DoFloat(get, set, 0.5f, 1.0f, img).SetUpdate(true);
        co_await engine::WaitRealtime{1.0f};
        engine::Tweens::DoFloat(get, set, 1.0f, 1.0f, img).SetUpdate(true);
        co_await engine::WaitRealtime{1.0f};
    }
}

}  // namespace bulwark
