/*
 * Runs a coin from throw to payout. Init starts the flight, Update moves the coin along its curve,
 * and Land either merges it into the sunflower's current pile or makes it the pile. A press leads
 * through Collect to Close, directly or by way of the offer's callback, and Close ends in Pay. The
 * flags canStart, collecting_ and closed_ keep these stages in order, while the pile pointer and
 * the coin counter are shared through the owning SunFlower. Callbacks that run later hold handles,
 * since the coin may be gone by then.
 */
#include "game/combat/SunFlowerCoin.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RadomCoinPop.h"
#include "game/rewards/GetCoinPop.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

void SunFlowerCoin::Awake() {
    if (!collider) collider = GetGameObject()->GetComponent<engine::Collider>();
}

void SunFlowerCoin::SetColliderEnabled(bool on) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(on);
}

// The collider stays off until landing, so a coin in the air cannot be pressed. The curve's
// control point is the midpoint of the path raised by 5 units.
void SunFlowerCoin::Init(float value, const glm::vec3& start, const glm::vec3& end) {
    _num = value;
    SetColliderEnabled(false);
    engine::Transform* t = GetTransform();
    t->SetLocalScale(glm::vec3(0.0f));
    const glm::vec3 control = start + (end - start) * 0.5f + glm::vec3(0.0f, 5.0f, 0.0f);
    bezier = Bezier::Create(start, control, end);
    t->SetPosition(start);
    startTime = static_cast<float>(engine::Time::GameTime());
    canStart = true;
    engine::Tweens::DoScale(t, 1.0f, 0.5f).SetUpdate(true);
}

void SunFlowerCoin::Update() {
    engine::Transform* t = GetTransform();
    // Comes before the flight check, so a landed pile goes on spinning, one turn per second.
    t->Rotate({0.0f, -360.0f * engine::Time::DeltaTime(), 0.0f});
    if (!canStart) return;
    // Elapsed seconds serve directly as the curve parameter, which makes the flight last 1 s. The
    // clamp puts the coin exactly on the end point when a long frame overshoots: 1.2 s gives 1.
    const float p = std::clamp(static_cast<float>(engine::Time::GameTime()) - startTime, 0.0f, 1.0f);
    t->SetPosition(bezier.GetPointAtTime(p));
    if (p >= 1.0f) Land();
}

void SunFlowerCoin::Land() {
    SetColliderEnabled(true);
    canStart = false;
    SunFlower* flower = owner.Get();
    SunFlowerCoin* pile = flower ? flower->GetPile() : nullptr;
    if (pile && pile != this) {
        // Only this coin's own value moves over: a pile of 30 hit by a coin of 10 becomes 40. A
        // pile whose offer is still open is still the flower's pile, so it keeps growing until
        // Close.
        pile->SetCoinNum(_num);
        engine::Transform* pt = pile->GetTransform();
        engine::Handle<SunFlowerCoin> held(pile);
        engine::Tweens::DoShakeScale(pt, 1.0f, 1.0f, 10, 90.0f, true).OnComplete([held] {
            // A pile under collection is left alone, because Close is then in charge of its scale.
            if (SunFlowerCoin* c = held.Get(); c && !c->collecting_) c->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        });
        engine::Engine::Current()->Destroy(GetGameObject());
        return;
    }
    // No pile lies there (or this is it): this coin is the pile from now on. A coin thrown
    // while an earlier pile was being collected lands here too, so no coin is left lying
    // beside the pile.
    if (flower) flower->SetPile(this);
    // Has to follow SetPile, as SetCoinNum shows the total only for the coin that is the flower's
    // pile.
    SetCoinNum(_num);
}

void SunFlowerCoin::SetCoinNum(float value) {
    num += value;
    if (SunFlower* flower = owner.Get(); flower && flower->GetPile() == this) flower->ShowTotal(num);
}

void SunFlowerCoin::OnPointerDown(const engine::PointerEvent&) { Collect(); }

// Ignores presses in flight and repeated presses, including those made while the offer is open.
void SunFlowerCoin::Collect() {
    if (collecting_ || canStart) return;
    collecting_ = true;
    SunFlower* flower = owner.Get();
    RadomCoinPop* pop = flower ? flower->radomCoinPop.Get() : nullptr;
    const int coins = flower ? flower->curGetCoinTImes : 0;
    // The count is read first and then reset, whether or not an offer follows, so each collection
    // starts a new count.
    if (flower) flower->curGetCoinTImes = 0;
    const bool offer = pop && !pop->IsShowing() && coins >= flower->offerMinCoins &&
                       engine::Engine::Current()->GetRandom().Range(0, 100) < flower->offerPercent;
    if (!offer) {
        Close(1);
        return;
    }
    pop->Open();
    engine::Handle<SunFlowerCoin> self(this);
    pop->Refresh(num, [self](int times) {
        if (SunFlowerCoin* coin = self.Get()) coin->Close(times);
    });
}

// Has its own flag because Collect sets collecting_ before calling here; testing that one would
// block every normal collection.
void SunFlowerCoin::Close(int times) {
    if (closed_) return;
    closed_ = true;
    collecting_ = true;
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("getSunFlowerCoin");
    StopAllRoutines();
    SetColliderEnabled(false);
    if (SunFlower* flower = owner.Get()) {
        // Released before the flight home, so a coin landing meanwhile starts a new pile instead
        // of joining one that is leaving.
        if (flower->GetPile() == this) flower->SetPile(nullptr);
        flower->HideTotal();
    }
    engine::Transform* t = GetTransform();
    // Stops a running grow or shake tween that would compete for the scale. It must come before
    // the new sequence, which animates the same transform.
    engine::Tweens::Kill(t);
    engine::Handle<SunFlowerCoin> self(this);
    // Growth and move run together for 0.5 s, then a 1 s pause, so Pay runs 1.5 s after Close.
    engine::Sequence& home = engine::Tweens::NewSequence();
    home.Append(engine::Tweens::DoScale(t, 3.0f, 0.5f))
        .Join(engine::Tweens::DoMove(t, buyBtnPos, 0.5f))
        .AppendInterval(1.0f)
        .AppendCallback([self, times] {
            if (SunFlowerCoin* coin = self.Get()) coin->Pay(times);
        });
    home.SetUpdate(true);
}

// Pays through exactly one route. A total of 40 with a multiplier of 3 gives 120 gold.
void SunFlowerCoin::Pay(int times) {
    const float gold = num * static_cast<float>(times);
    GetGameObject()->SetActive(false);
    engine::Engine::Current()->Destroy(GetGameObject());
    if (GetCoinPop* flight = GetCoinPop::Instance()) flight->Refresh(gold, true);
    else if (Gold* balance = Gold::Instance()) balance->GetGoldEffect(gold);  // a scene without the effect still pays
}

void SunFlowerCoin::Describe(nlohmann::json& out) const {
    // A coin on its first flight reports its worth in "value" while "num" is still 0, because the
    // total is filled on landing.
    out["sunFlowerCoin"] = {{"num", num}, {"value", _num}, {"flying", canStart}, {"collecting", collecting_}};
}

}  // namespace bulwark
