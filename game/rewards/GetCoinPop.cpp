/*
 * Builds one independent tween sequence per coin picture: a copy grows and moves to its burst
 * point, then shrinks into the counter and is destroyed. The first copy made also carries the
 * whole gold amount, and the others are only for show. All state of a call lives in its lambdas,
 * apart from the running count of credits.
 */
#include "game/rewards/GetCoinPop.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

constexpr float kStepSeconds = 0.3f;
constexpr float kSoundSeconds = 0.78f;

}  // namespace

GetCoinPop* GetCoinPop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GetCoinPop>() : nullptr;
}

void GetCoinPop::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    if (!audio) audio = GetGameObject()->GetComponent<engine::AudioSource>();
}

void GetCoinPop::Refresh(float num, bool isSunflowerCoin) {
    if (isSunflowerCoin) {
        engine::Handle<engine::AudioSource> sound = audio;
        Invoke("", kSoundSeconds, [sound] {
            // The sound setting is read when the delay ends, so muting the game after the call
            // still silences the coin.
            if (GamePrefs::GetInt(RecorderKey::audioSwitch) == 0) return;
            if (engine::AudioSource* s = sound.Get()) s->Play();
        });
    }
    // The burst starts at once for a sunflower coin and after a second otherwise.
    const float burstAt = isSunflowerCoin ? 0.0f : 1.0f;
    // The burst lasts 0.3 s, so the coins rest at their burst points for another 0.3 s before the
    // first one leaves.
    const float flyAt = isSunflowerCoin ? 0.6f : 1.6f;
    const glm::vec3 target = coinPos ? coinPos->GetTransform()->GetLocalPosition() : glm::vec3(0.0f);
    engine::Engine& e = *engine::Engine::Current();
    engine::Handle<GetCoinPop> self(this);
    bool credited = false;  // the first copy that flies carries the credit
    for (std::size_t i = 0; i < coinImage.size(); ++i) {
        engine::GameObject* original = coinImage[i].Get();
        if (!original) continue;
        engine::GameObject* copy = e.Instantiate(original, GetTransform());
        if (!copy) continue;
        copy->SetActive(true);
        engine::Transform* t = copy->GetTransform();
        const glm::vec3 size = t->GetLocalScale();
        engine::Tweens::DoShakeRotation(t, 1.0f, glm::vec3(0.0f, 0.0f, 20.0f), 30, 90.0f, true)
            .SetLoops(engine::Tween::kInfiniteLoops)
            .SetUpdate(true);
        // A picture without a burst point of its own only swells in place.
        const glm::vec3 burst = i < endPos.size() ? endPos[i] : t->GetLocalPosition();
        // Each index leaves 0.1 s later: for a sunflower coin, index 2 leaves at 0.8 s and lands
        // at 1.1 s.
        const float leave = flyAt + 0.1f * static_cast<float>(i);
        engine::Handle<engine::GameObject> held(copy);
        // Decided by the first copy actually made, not by index 0. If picture 0 is missing,
        // picture 1 pays, 0.1 s later.
        const bool first = !credited;
        credited = true;
        engine::Sequence& flight = engine::Tweens::NewSequence();
        flight.Insert(burstAt, engine::Tweens::DoScale(t, size * 1.5f, kStepSeconds))
            .Insert(burstAt, engine::Tweens::DoLocalMove(t, burst, kStepSeconds))
            .Insert(leave, engine::Tweens::DoScale(t, glm::vec3(0.0f), kStepSeconds))
            .Insert(leave, engine::Tweens::DoLocalMove(t, target, kStepSeconds))
            .AppendCallback([self, held, first, num] {
                if (first)
                    if (GetCoinPop* me = self.Get()) {
                        ++me->credits_;
                        if (Gold* gold = Gold::Instance()) gold->GetGoldEffect(num);
                    }
                // The endless shake never finishes by itself, so the copy's removal is tied to the
                // end of its flight.
                if (engine::GameObject* g = held.Get()) engine::Engine::Current()->Destroy(g);
            });
        flight.SetUpdate(true);
    }
}

void GetCoinPop::Describe(nlohmann::json& out) const { out["getCoinPop"] = {{"credits", credits_}}; }

}  // namespace bulwark
