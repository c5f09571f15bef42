/*
 * Turns rewards into gold and diamonds that arrive after a delay, and flies the stars and coins
 * that go with them. Plain gold waits in GetFlyGold, boss stars and scattered coins credit when
 * their scale tween ends, and the decorative flights credit nothing. The five-fold buff works
 * through the shared field addtion, which GetFlyGold reads as each credit lands. Objects in flight
 * are held by handles, so one destroyed early is simply skipped.
 */
#include "game/foundation/FlyDiamond.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/board/ShopManager.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/RewardShows.h"
#include "game/progression/Progress.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

FlyDiamond* FlyDiamond::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<FlyDiamond>() : nullptr;
}

// Tested from the highest league down, so the first match wins: league 18 fails 25 and 20 and gets
// 0.1. Below league 8 the reward feeds progress in full.
float FlyDiamond::LeagueFeedFactor(int league) noexcept {
    if (league >= 25) return 0.01f;
    if (league >= 20) return 0.03f;
    if (league >= 16) return 0.1f;
    if (league >= 12) return 0.2f;
    if (league >= 8) return 0.5f;
    return 1.0f;
}

void FlyDiamond::Awake() { engine::Engine::Current()->RegisterInstance(this); }

float FlyDiamond::Range(float a, float b) const { return engine::Engine::Current()->GetRandom().Range(a, b); }

engine::Transform* FlyDiamond::Canvas() const {
    engine::GameObject* canvas = engine::Engine::Current()->Find("Canvas");
    return canvas ? canvas->GetTransform() : nullptr;
}

// ---- delayed gold ---------------------------------------------------------------------

void FlyDiamond::DestroyBrick(float reward, bool updateProgress, bool divide) {
    // The reward isn't split here: each routine credits it whole, so 10 with `divide` set gives
    // four credits of 10, each with its own random delay.
    const int credits = divide ? 4 : 1;
    for (int i = 0; i < credits; ++i) StartRoutine(GetFlyGold(reward, updateProgress));
}

void FlyDiamond::GenerateFlyGoldWithPos(float reward, bool updateProgress) { StartRoutine(GetFlyGold(reward, updateProgress)); }

engine::Routine FlyDiamond::GetFlyGold(float reward, bool updateProgress) {
    // Counts credits handed over but not yet landed; Describe reports the number.
    ++pendingCredits_;
    co_await engine::WaitSeconds{Range(0.5f, 1.0f)};
    --pendingCredits_;
    // Raised to 1 before the multiplier, so a reward of 0.4 during the five-fold buff credits 5,
    // not 2.
    if (reward < 1.0f) reward = 1.0f;
    // The multiplier is read now, when the credit lands, not when it was handed over.
    if (Gold* gold = Gold::Instance()) gold->GetGold(reward * static_cast<float>(addtion));
    if (updateProgress) {
        // Progress is fed from the reward without the gold multiplier: 100 gold at league 12 adds
        // 20, whether or not the buff is running.
        reward *= LeagueFeedFactor(GamePrefs::GetInt(RecorderKey::league));
        if (Progress* progress = Progress::Instance()) progress->UpdateValue(reward);
    }
    // The quick buy re-tests its price through the gold refresh; the open shop page re-tests its rows.
    ShopManager::UpdateOpenShop();
}

// ---- five-fold earnings ------------------------------------------------------------------

void FlyDiamond::StartAddtionBuff(int time) {
    RewardShows::Play(RewardMoment::GoldFiveFold, static_cast<float>(time));
    StartRoutine(AddtionBuff(time));
}

// The multiplier changes at once, so credits already waiting in GetFlyGold get it too if they land
// within `time` seconds. The wave generator is told only after the multiplier is back to 1.
engine::Routine FlyDiamond::AddtionBuff(int time) {
    addtion = 5;
    co_await engine::WaitSeconds{static_cast<float>(time)};
    addtion = 1;
    if (BrickGenerate* waves = BrickGenerate::Instance()) waves->CloseBrick5X();
}

// ---- stars that credit --------------------------------------------------------------------

void FlyDiamond::DestroyBoss(engine::Transform* generatePos, int reward) {
    if (reward <= 0 || !generatePos) return;
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    engine::Camera* camera = engine::Camera::Main();
    // One star for each diamond of the reward, as every star credits exactly 1 when its shrink
    // ends.
    for (int i = 0; i < reward; ++i) {
        glm::vec3 point = camera ? camera->WorldToScreenPoint(generatePos->GetPosition()) : generatePos->GetPosition();
        // From the screen point to the canvas's centred frame, 750 reference pixels wide.
        point.x -= static_cast<float>(app.screenWidth / 2);
        point.y -= 750.0f / static_cast<float>(app.screenWidth) * static_cast<float>(app.screenHeight) * 0.5f;
        point.x += Range(0.2f, 0.8f);
        point.y += Range(-0.4f, 0.4f);
        GenerateFlyStarWithPos(point, Range(-1.2f, -0.8f), StarPos.Get() ? StarPos->GetTransform() : nullptr);
    }
}

// Two tweens run side by side on the star: the move destroys it after 1.5 to 2.5 s, the shrink
// pays the diamond after 1.0 to 1.5 s. The shrink must not outlast the move, or the star would be
// destroyed before its credit. If the template yields no object, nothing is credited.
void FlyDiamond::GenerateFlyStarWithPos(const glm::vec3& goldPo, float offsetV3X, engine::Transform* tarPos) {
    engine::Transform* canvas = Canvas();
    engine::GameObject* star = engine::Engine::Current()->GetTemplates().Instantiate(flyStar, canvas);
    if (!star) return;
    engine::Transform* t = star->GetTransform();
    t->SetLocalPosition(goldPo);
    engine::Handle<engine::GameObject> handle(star);
    // Without a target the star moves to where it already is, so it stays in place while it
    // shrinks and still pays.
    const glm::vec3 target = tarPos ? tarPos->GetPosition() : t->GetPosition();
    engine::Tweens::DoMove(t, target, Range(1.5f, 2.5f)).SetEase(engine::Ease::InOutQuart).SetUpdate(true).OnComplete([handle] {
        if (engine::GameObject* go = handle.Get()) engine::Engine::Current()->Destroy(go);
    });
    // The diamond is credited while the star is still on its way, when its shrink ends.
    engine::Tweens::DoScale(t, 0.5f, Range(1.0f, 1.5f)).SetUpdate(true).OnComplete([] {
        if (Diamond* diamond = Diamond::Instance()) diamond->GetDiamond(1);
    });
}

// ---- decorative flights --------------------------------------------------------------------

void FlyDiamond::IAP_Star(engine::Transform* generatePos) {
    if (!generatePos) return;
    const glm::vec3 target = StarPos.Get() ? StarPos->GetTransform()->GetPosition() : generatePos->GetPosition();
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 start = generatePos->GetPosition() + glm::vec3(Range(0.2f, 0.6f), Range(-0.4f, 0.4f), 0.0f);
        GenerateDecorative(flyStar, start, Range(-1.2f, -0.8f), target, Canvas(), false);
    }
}

void FlyDiamond::IAP_Star(engine::Transform* generatePos, const glm::vec3& target) {
    if (!generatePos) return;
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 start = generatePos->GetPosition() + glm::vec3(Range(0.2f, 0.8f), Range(-0.4f, 0.4f), 0.0f);
        GenerateDecorative(flyStar, start, Range(-1.2f, -0.8f), target, Canvas(), false);
    }
}

void FlyDiamond::IAP_Gold(engine::Transform* generatePos, const glm::vec3& target) {
    if (!generatePos) return;
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 start = generatePos->GetPosition() + glm::vec3(Range(0.2f, 0.8f), Range(-0.4f, 0.4f), 0.0f);
        GenerateDecorative(newFlyGold, start, Range(-1.2f, -0.8f), target, Canvas(), false);
    }
}

// Unlike the purchase flights, these stars all start on the exact source point and hang under this
// object rather than the canvas; the wide random bend of up to 5 units either way is what spreads
// them.
void FlyDiamond::Challenge_Star(engine::Transform* generatePos) {
    if (!generatePos) return;
    const glm::vec3 target = StarPos.Get() ? StarPos->GetTransform()->GetPosition() : generatePos->GetPosition();
    for (int i = 0; i < 10; ++i)
        GenerateDecorative(flyStar, generatePos->GetPosition(), Range(-5.0f, 5.0f), target, GetTransform(), true);
}

void FlyDiamond::GenerateDecorative(const std::string& templ, const glm::vec3& goldPo, float offsetV3X, const glm::vec3& target,
                                    engine::Transform* parent, bool challenge) {
    // The challenge scene's stars bend in depth, the others downwards.
    const float y = challenge ? 0.0f : Range(-0.35f, -0.25f);
    const float z = challenge ? Range(-5.0f, 5.0f) : 0.0f;
    const float d = Range(0.1f, 1.0f);
    engine::GameObject* go = engine::Engine::Current()->GetTemplates().Instantiate(templ, parent);
    if (!go) return;
    engine::Transform* t = go->GetTransform();
    t->SetPosition(goldPo);
    t->SetLocalEulerAngles(t->GetLocalEulerAngles() + glm::vec3(0.0f, 0.0f, static_cast<float>(engine::Engine::Current()->GetRandom().Range(0, 360))));
    // With a start at x 0, a target at 10 and a bend of -1, the long move covers 11 and the short
    // one -1, which ends on 10. Both must stay relative, since absolute moves would overwrite each
    // other.
    const glm::vec3 o(offsetV3X, y, z);
    engine::Handle<engine::GameObject> handle(go);
    // Two relative moves add up: the long one to the target less the bend, the short one the
    // bend itself, so the flight ends on the target along a curve.
    engine::Tweens::DoMove(t, target - goldPo - o, Range(1.5f, 2.5f))
        .SetRelative()
        .SetEase(engine::Ease::InOutQuart)
        .SetUpdate(true)
        .OnComplete([handle] {
            if (engine::GameObject* g = handle.Get()) engine::Engine::Current()->Destroy(g);
        });
    // Takes at most 1 s while the long move takes at least 1.5 s, so the bend is complete before
    // the object is destroyed.
    engine::Tweens::DoMove(t, o, d).SetRelative().SetUpdate(true);
}

// ---- scattered 3D coins ----------------------------------------------------------------------

void FlyDiamond::DestroyTrash(engine::Transform* generatePos, float reward, bool updateProgress, bool divide) {
    if (!generatePos) return;
    engine::Transform* tar = targetPos.Get() ? targetPos->GetTransform() : nullptr;
    const glm::vec3 at = generatePos->GetPosition();
    if (divide) {
        for (int i = 0; i < 2; ++i) GenerateFlyGoldWithTrash(at + glm::vec3(Range(2.0f, 4.0f), Range(-2.0f, 2.0f), 0.0f), Range(-7.0f, 7.0f), tar, reward);
        for (int i = 0; i < 2; ++i) GenerateFlyGoldWithTrash(at + glm::vec3(Range(-4.0f, -2.0f), Range(-2.0f, 2.0f), 0.0f), Range(-7.0f, 7.0f), tar, reward);
    } else {
        GenerateFlyGoldWithTrash(at + glm::vec3(Range(2.0f, 5.0f), Range(-4.0f, 4.0f), 0.0f), Range(-7.0f, 7.0f), tar, reward);
    }
}

// The coin flies to the target less the offsets: with a target at x 10 and offsetV3X 3 it stops at
// 7. Without a target the start position cancels out and it moves only by the negated offsets.
// Unlike the star flights, these tweens don't ask for real time.
void FlyDiamond::GenerateFlyGoldWithTrash(const glm::vec3& goldPo, float offsetV3X, engine::Transform* tarPos, float reward) {
    const float z = Range(-4.0f, 4.0f);
    engine::GameObject* coin = engine::Engine::Current()->GetTemplates().Instantiate(flyGold, GetTransform());
    if (!coin) return;
    engine::Transform* t = coin->GetTransform();
    t->SetPosition(goldPo);
    t->SetLocalEulerAngles(t->GetLocalEulerAngles() + glm::vec3(0.0f, 0.0f, static_cast<float>(engine::Engine::Current()->GetRandom().Range(0, 360))));
    const glm::vec3 target = tarPos ? tarPos->GetPosition() : goldPo;
    engine::Tweens::DoMove(t, target - goldPo - glm::vec3(offsetV3X, 0.0f, z), Range(1.5f, 2.5f)).SetRelative().SetEase(engine::Ease::InOutQuart);
    engine::Handle<engine::GameObject> handle(coin);
    // The coin goes when its sprite has faded (1 s, then 1.5 s).
    Invoke("", 2.5f, [handle] {
        if (engine::GameObject* g = handle.Get()) engine::Engine::Current()->Destroy(g);
    });
    // Pays when the scale tween ends, after 0.5 to 1 s, while the coin is still flying. The
    // callback captures only the reward, at least 1 gold is paid, and addtion is not applied here.
    engine::Tweens::DoScale(t, 1.0f, Range(0.5f, 1.0f)).OnComplete([reward] {
        if (Gold* gold = Gold::Instance()) gold->GetGold(std::max(reward, 1.0f));
    });
}

void FlyDiamond::Describe(nlohmann::json& out) const {
    out["flyDiamond"] = {{"addtion", addtion}, {"pendingCredits", pendingCredits_}};
}

}  // namespace bulwark
