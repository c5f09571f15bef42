/*
 * Announces a promotion while the game is paused, pays its gold and diamonds, and hands over to
 * whatever the new league opens. Start reads the stored league once and fixes the amounts, so
 * later payments use the figures the player was shown. Three ways lead out: the plain claim, a
 * claim doubled by a video, and a bonus offer that does not pay the claim. The claim and the bonus
 * share one flag, so the pop finishes once, and both end in Close. Video results arrive later, so
 * their callbacks hold a handle and test that the pop still exists.
 */
#include "game/progression/RankPop.h"

#include "game/progression/LeagueBadges.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/FortGenerate3D.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/MainTop.h"
#include "game/foundation/Menu3D.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/TipPop.h"
#include "game/progression/League.h"
#include "game/progression/Progress.h"
#include "game/rewards/AchievementSystem.h"
#include "game/rewards/CheckIn.h"
#include "game/rewards/EnvelopePanel.h"
#include "game/rewards/TurnTable.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

namespace bulwark {

namespace {

constexpr float kScaleSeconds = 0.2f;
constexpr float kBadgeScale = 0.9f;

// Indexed by league, so the order matters: nine ranks of four steps, then Knight and Crown with
// five, 9 * 4 + 2 * 5 = 46 names. If the league count grew without new names here, the extra
// entries would be null pointers.
constexpr std::array<const char*, League::kLeagueCount> kRankNames{
    "Corporal1", "Corporal2", "Corporal3", "Corporal4", "Sergeant1", "Sergeant2", "Sergeant3", "Sergeant4",
    "Staff sergeant1", "Staff sergeant2", "Staff sergeant3", "Staff sergeant4", "Ensign1", "Ensign2", "Ensign3",
    "Ensign4", "Lieutenant1", "Lieutenant2", "Lieutenant3", "Lieutenant4", "Captain1", "Captain2", "Captain3",
    "Captain4", "Major1", "Major2", "Major3", "Major4", "Lieutenant Colonel1", "Lieutenant Colonel2",
    "Lieutenant Colonel3", "Lieutenant Colonel4", "Colonel1", "Colonel2", "Colonel3", "Colonel4", "Knight1",
    "Knight2", "Knight3", "Knight4", "Knight5", "Crown1", "Crown2", "Crown3", "Crown4", "Crown5"};

// Kept as an engine subsystem rather than a static variable, so the count belongs to the current
// engine and starts at 0 with it.
struct SwapCounter : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game + 102;
    int swaps = 0;
};

void Play(const char* clip) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(clip);
}

// The badge of `league` under `parent`: its template when the league screens register one,
// else the art kit's league shield with the rank written under it.
void PlaceBadge(engine::GameObject* parent, int league) {
    if (!parent) return;
    const char* name = RankPop::RankName(league);
    auto& templates = engine::Engine::Current()->GetTemplates();
    auto* holder = parent->GetComponent<engine::RectTransform>();
    if (templates.Has(BadgeTemplate(league))) {
        // The badge fills its slot (the templates are drawn small, for the top bar).
        const float slot = holder ? std::min(holder->GetSizeDelta().x, holder->GetSizeDelta().y) : 0.0f;
        // The shorter side of the slot decides, so the badge fits a slot that is not square. A
        // slot of 200 by 180 gives 0.9 * 180 / kBadgeSize. A parent without a RectTransform, or
        // with a zero size, counts as 150 wide, the same size the fallback shield below uses.
        const float scale = kBadgeScale * (slot > 0.0f ? slot : 150.0f) / kBadgeSize;
        if (engine::GameObject* badge = templates.Instantiate(BadgeTemplate(league), parent->GetTransform()))
            badge->GetTransform()->SetLocalScale({scale, scale, 1.0f});
        return;
    }
    // The fallback builds a UI element and needs a RectTransform as its parent; without one no
    // badge is drawn.
    if (!holder) return;
    engine::RectTransform& badge = engine::RectTransform::Create(name, *holder);
    badge.SetSizeDelta({150.0f, 150.0f});
    kit::Sprite(badge, "league").preserveAspect = true;
    badge.GetTransform()->SetLocalScale({kBadgeScale, kBadgeScale, 1.0f});
}

// Grows `go` from nothing to full size after `delay` seconds and then calls `done`, if given. The
// zero scale is set at once, so the object stays invisible during its delay. SetUpdate(true) is
// needed because Start stops game time, and a tween on scaled time would never advance. With a
// null object `done` is not called.
void ScaleIn(engine::GameObject* go, float delay, std::function<void()> done = {}) {
    if (!go) return;
    engine::Transform* t = go->GetTransform();
    t->SetLocalScale(glm::vec3(0.0f));
    auto& tween = engine::Tweens::DoScale(t, 1.0f, kScaleSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true).SetDelay(delay);
    if (done) tween.OnComplete(std::move(done));
}

}  // namespace

// Out-of-range leagues are clamped, so -1 gives "Corporal1". Init relies on this when it asks for
// the rank below league 0.
const char* RankPop::RankName(int league) {
    return kRankNames[static_cast<std::size_t>(std::clamp(league, 0, League::kLeagueCount - 1))];
}

// The cast cuts off the fraction before 1 is added: league 6 gives 1.12^6 = 1.97, so 1 + 1 = 2
// diamonds, and league 7 gives 2.21, so 3. League 0 still pays 2.
int RankPop::DiamondReward(int league) {
    return static_cast<int>(std::pow(1.12f, static_cast<float>(league))) + 1;
}

// Without a SunFlower the reward is 0 rather than an error.
float RankPop::GoldReward() {
    const SunFlower* flower = SunFlower::Instance();
    return (flower ? flower->GetCoin() : 0.0f) * kGoldUnits;
}

// The request is counted even when no Progress exists to carry it out.
void RankPop::LevelBarSwap() {
    // The count tells tests the swap was asked for.
    ++engine::Engine::Current()->Get<SwapCounter>().swaps;
    if (Progress* progress = Progress::Instance()) progress->SliderRemove();
}

int RankPop::LevelBarSwapCount() { return engine::Engine::Current()->Get<SwapCounter>().swaps; }

// A key that is already stored keeps its value, even 0; the default of 1 is written just the first
// time.
void RankPop::Awake() {
    // Each promotion pop marks the windows that a swap still waits for.
    for (engine::IntKey key : {RecorderKey::Signin, RecorderKey::Turntable, RecorderKey::Achievement})
        if (!GamePrefs::HasKey(key)) GamePrefs::SetInt(key, 1);
}

// Init comes first because the claim and the video paths pay the amounts it stores, and Show
// animates the badges it places. The time scale stays 0 until OnClaimBtn or BonusReward sets it
// back, so a new way of closing the pop must restore it too.
void RankPop::Start() {
    Init();
    Show();
    if (auto* spawner = FortGenerate3D::Instance()) spawner->ResetDragFort();
    if (engine::Button* button = newADBtn.Get()) button->SetInteractable(true);
    engine::Time::SetTimeScale(0.0f);
}

// Takes the snapshot the rest of the pop works from: the league, the gold and the diamonds are not
// read again before they are paid, even if the SunFlower's coin value changes meanwhile.
void RankPop::Init() {
    league_ = League::CurrentLeague();
    gold_ = GoldReward();
    diamonds_ = DiamondReward(league_);
    if (engine::Text* t = lastRankname.Get()) t->text = LanguageManager::Translate(RankName(league_ - 1));
    if (engine::Text* t = rankName.Get()) t->text = LanguageManager::Translate(RankName(league_));
    PlaceBadge(curRankParent.Get(), league_ - 1);
    PlaceBadge(nextRankParent.Get(), league_);
    if (engine::GameObject* go = saleAward.Get()) go->SetActive(true);
    if (engine::GameObject* go = atkAward.Get()) go->SetActive(false);
    if (engine::Text* t = awardText.Get()) t->text = "x" + Conversion::StringUnit(gold_);
    if (engine::Text* t = starText.Get()) t->text = "x" + std::to_string(diamonds_);
}

// Starts are 0.1 s apart and a step lasts 0.2 s, so neighbours overlap by half and the last one
// ends at 0.8 s.
void RankPop::Show() {
    Play("success");
    if (engine::GameObject* go = LevelPassPs.Get()) go->SetActive(true);
    if (engine::Text* t = rankName.Get()) ScaleIn(t->GetGameObject(), 0.0f);
    ScaleIn(curRankParent.Get(), 0.1f);
    ScaleIn(toTrans.Get(), 0.2f);
    // The callback copies the handle instead of capturing this, so it stays valid if the pop is
    // destroyed before the new badge has grown, 0.5 s in.
    engine::Handle<engine::GameObject> shine = effect;
    ScaleIn(nextRankParent.Get(), 0.3f, [shine] {
        if (engine::GameObject* go = shine.Get()) go->SetActive(true);
    });
    ScaleIn(awardTrans.Get(), 0.4f);
    ScaleIn(claimTrans.Get(), 0.5f);
    ScaleIn(adTrans.Get(), 0.6f);
}

// Pays the stored amounts once; the flag is set before anything else, so a second click or a late
// video result finds the pop gone. Clearing BossChallengeRankAward marks the reward as settled, so
// it is not paid again at the next start. For league 6 the rating prompt is shown before Close,
// which then goes on to the achievement page.
void RankPop::OnClaimBtn() {
    if (gone_) return;
    gone_ = true;
    GamePrefs::SetFloat(RecorderKey::BossChallengeRankAward, 0.0f);
    if (auto* audio = AudioManager::Instance())
        if (engine::AudioSource* music = audio->GetMusicSource()) music->UnPause();
    Play("clickBtn");
    if (Diamond* d = Diamond::Instance()) d->GetDiamond(diamonds_);
    if (Gold* g = Gold::Instance()) g->GetGold(gold_);
    if (league_ == 6) {
        // The rating prompt keeps the game paused until it is closed.
        engine::Time::SetTimeScale(0.0f);
        EnvelopePanel::ShowToCommentPop();
    } else {
        EnvelopePanel::setTime(30.0f);
        if (league_ == 2) EnvelopePanel::doDelay();
        engine::Time::SetTimeScale(1.0f);
    }
    Close();
}

// Nothing after Destroy touches a member: the calls go to other objects and to a static method.
// Keep it that way, since the object is already given up here.
void RankPop::Close() {
    engine::Engine::Current()->Destroy(GetGameObject());
    // The new badge flies in on the main screen.
    if (League* league = League::Instance()) league->LeagueAnima();
    if (Menu3D* menu = Menu3D::Instance()) menu->UpdateEquipment();
    OpenCheckIn();
}

// Reads the stored league, not the pop's snapshot, because it is static. Leagues 1 and 5 do not
// swap the bars here; the swap waits for their window to close.
void RankPop::OpenCheckIn() {
    switch (League::CurrentLeague()) {
        case 1:
            CheckIn::Open();
            break;
        case 5:
            TurnTable::Open();
            break;
        case 6:
            // The flag is raised before the page opens and taken back if there is no MainTop to
            // open it, in which case the swap runs at once.
            if (Progress* bar = Progress::Instance()) bar->SliderMove = true;
            if (MainTop* top = MainTop::Instance()) top->OpenAchievePage();
            else if (Progress* bar = Progress::Instance()) {
                bar->SliderMove = false;
                LevelBarSwap();
            }
            break;
        default:
            LevelBarSwap();
            break;
    }
}

void RankPop::OnAdPressed() {
    if (gone_ || videoPending_) return;
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // Set before the call, so a result delivered during ShowADS can still clear it.
    videoPending_ = true;
    engine::Handle<RankPop> self(this);
    sdk->ShowADS(kDoublePlacement, [self](bool watched) {
        RankPop* pop = self.Get();
        if (!pop || pop->gone_) return;
        pop->videoPending_ = false;
        if (!watched) return;  // the pop stays; the facade has told the player
        // Cleared before the first payment; OnClaimBtn then pays the same amounts a second time.
        // For league 6 that makes 2 + 2 = 4 diamonds.
        GamePrefs::SetFloat(RecorderKey::BossChallengeRankAward, 0.0f);
        AchievementSystem::AddCurTaskNum(0, 1);
        if (Gold* g = Gold::Instance()) g->GetGold(pop->gold_);
        if (Diamond* d = Diamond::Instance()) d->GetDiamond(pop->diamonds_);
        if (engine::Button* button = pop->newADBtn.Get()) {
            if (auto* fly = FlyDiamond::Instance()) fly->IAP_Star(button->GetGameObject()->GetTransform());
            button->GetGameObject()->SetActive(false);
        }
        pop->OnClaimBtn();
    });
}

void RankPop::OnAdBtn() {
    TTADManager* ads = TTADManager::Instance();
    engine::LogLine(engine::LogLevel::Info) << "UnlockLeague couldShow " << (ads && ads->couldShow);
    // A video not watched drops its request: the offer may be asked again once none is out.
    if (bonusPending_ && ads && ads->GetOpenRequestCount() == 0) bonusPending_ = false;
    if (gone_ || bonusPending_) return;
    engine::Handle<RankPop> self(this);
    // The result of the request becomes the pending flag, so a request that returns false leaves
    // the offer open for another press.
    bonusPending_ = TTADManager::RequestVideo(*this, kBonusOffer, [self] {
        if (RankPop* pop = self.Get()) pop->BonusReward();
    });
}

// Adds to the stored bonus, so the bonuses of successive leagues build up. Odd leagues raise the
// attack: league 5 adds 5 / 2 + 1 = 3. Even leagues raise the discount: league 6 adds 3 * 0.5 =
// 1.5. The halving is an integer division, done before the cast. Setting the shared flag also
// shuts out a claim from this pop.
void RankPop::BonusReward() {
    if (gone_) return;
    gone_ = true;
    TTADManager* ads = TTADManager::Instance();
    if (ads) ads->Ad_View(kBonusOffer);
    const int l = league_;
    if (l % 2 == 1) {
        GamePrefs::SetFloat(RecorderKey::rankAddition_ATK, GamePrefs::GetFloat(RecorderKey::rankAddition_ATK) + static_cast<float>(l / 2 + 1));
    } else {
        GamePrefs::SetFloat(RecorderKey::rankAddition_DISCOUNT,
                            GamePrefs::GetFloat(RecorderKey::rankAddition_DISCOUNT) + static_cast<float>(l / 2) * 0.5f);
    }
    if (auto* fly = FlyDiamond::Instance())
        if (engine::GameObject* from = generateStarPos.Get()) fly->IAP_Star(from->GetTransform());
    if (Diamond* d = Diamond::Instance()) d->GetDiamond(2 * l);
    if (ads) ads->Get_Coins(2 * l, "UnlockLeague_Double");
    // The bonus leaves the claim's reward pending, as the next start pays it; the music and the
    // game resume as at a claim.
    if (auto* audio = AudioManager::Instance())
        if (engine::AudioSource* music = audio->GetMusicSource()) music->UnPause();
    engine::Time::SetTimeScale(1.0f);
    Close();
}

// RequestVideo was given this pop as its owner, so the same object is named here to withdraw what
// it registered.
void RankPop::OnDestroy() {
    if (auto* ads = TTADManager::Instance()) ads->RemoveRewardFinish(*this);
}

void RankPop::Describe(nlohmann::json& out) const {
    out["rankPop"] = {{"league", league_}, {"gold", gold_}, {"diamonds", diamonds_}, {"videoPending", videoPending_},
                      {"bonusPending", bonusPending_}};
}

}  // namespace bulwark
