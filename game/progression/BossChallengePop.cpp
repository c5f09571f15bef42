/*
 * Runs the boss reward pop from its opening to its claim. On start it freezes game time, works out
 * the gold and shows it; the claim pays, shrinks the panel and then opens the next pop before
 * destroying this one. Two flags carry the state between the calls: one limits the payment to a
 * single claim, the other records whether this pop still has its share in the global pop count.
 * Time is still stopped when the pop goes, because nothing here sets the scale back.
 */
#include "game/progression/BossChallengePop.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/League.h"
#include "game/progression/SelectBuffPop.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {
constexpr float kScaleSeconds = 0.3f;
}

void BossChallengePop::Awake() {
    // The music holds while the reward chain runs; the promotion pop resumes it.
    if (auto* audio = AudioManager::Instance())
        if (engine::AudioSource* music = audio->GetMusicSource()) music->Pause();
}

void BossChallengePop::Start() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("success");
    // Paired with exactly one -1, either in the claim or in OnDestroy; counted_ tells which of
    // them still owes it.
    Gold::ChangePopCount(1);
    counted_ = true;
    engine::Time::SetTimeScale(0.0f);
    if (engine::GameObject* panel = bg.Get()) {
        engine::Transform* t = panel->GetTransform();
        t->SetLocalScale(glm::vec3(0.0f));
        // SetUpdate(true) lets the tween run while the time scale is 0; on game time the panel
        // would stay at scale zero.
        engine::Tweens::DoScale(t, 1.0f, kScaleSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    const SunFlower* flower = SunFlower::Instance();
    // The coin value is read once here, and the claim pays this stored figure, so the label and
    // the payment agree. A coin value of 2.5 gives 2.5 * 720 = 1800; without a SunFlower the
    // reward is 0.
    gold = (flower ? flower->GetCoin() : 0.0f) * kRewardUnits;
    if (BossChallenge* challenge = BossChallenge::Instance()) challenge->BossGold = gold;
    if (engine::Text* label = Goldnum.Get()) label->text = Conversion::StringUnit(gold);
    const int league = GamePrefs::GetInt(RecorderKey::league);
    if (SDKManager* sdk = SDKManager::Instance()) {
        // The comparison is exclusive: league 3 gets only the banner, league 4 is the first to ask
        // for both, and league 0 asks for neither.
        if (league > kInterstitialAfterLeague) sdk->ShowADS(kInterstitialPlacement);
        if (league > 0) sdk->ShowBanner();
    }
}

void BossChallengePop::GetBossChallengeReward() {
    if (claimed_) return;  // one payment, however often the button is pressed
    claimed_ = true;
    // The pending award is cleared before the credit, so a quit in between never pays twice.
    GamePrefs::SetFloat(RecorderKey::BossChallengeAward, 0.0f);
    if (Gold* balance = Gold::Instance()) balance->GetGold(gold);
    if (counted_) Gold::ChangePopCount(-1);
    // Cleared so that OnDestroy, which follows the hand-over, does not lower the count a second
    // time.
    counted_ = false;
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    // The closing tween may end after the pop has been torn down, so the callback holds a handle
    // and checks it instead of keeping a raw pointer.
    engine::Handle<BossChallengePop> self(this);
    auto handOver = [self] {
        BossChallengePop* pop = self.Get();
        if (!pop) return;
        SelectBuffPop* buffs = SelectBuffPop::Instance();
        // Refresh returning false means there is no buff choice to show, and the promotion pop
        // takes its place.
        if (!buffs || !buffs->Refresh()) {
            engine::GameObject* canvas = engine::Engine::Current()->Find("Canvas");
            auto& templates = engine::Engine::Current()->GetTemplates();
            if (canvas && templates.Has(pop->RankPop)) templates.Instantiate(pop->RankPop, canvas->GetTransform());
        }
        engine::Engine::Current()->Destroy(pop->GetGameObject());
    };
    engine::GameObject* panel = bg.Get();
    if (!panel) {
        handOver();
        return;
    }
    engine::Transform* t = panel->GetTransform();
    // An early tap can come while the opening tween is still running; without the kill both tweens
    // would write the same scale.
    engine::Tweens::Kill(t);
    engine::Tweens::DoScale(t, 0.0f, kScaleSeconds).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(handOver);
}

void BossChallengePop::OnDestroy() {
    // A pop torn down with the scene before its claim leaves the count as it found it; its
    // award stays pending and the next start pays it.
    if (counted_) Gold::ChangePopCount(-1);
    counted_ = false;
}

void BossChallengePop::Describe(nlohmann::json& out) const {
    out["bossReward"] = {{"gold", gold}, {"claimed", claimed_}};
}

}  // namespace bulwark
