/*
 * Runs an endless routine while enabled that clones a template coin, tweens each clone down the
 * screen and schedules its destruction. Closing happens in two steps: the routine stops first, and
 * the object is switched off only after the coins already falling have had their time.
 */
#include "game/foundation/GoldDown.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace bulwark {

void GoldDown::OnEnable() { StartRoutine(GenerateGoldDown(), "GenerateGoldDown"); }

// The 3 s match the lifetime DropCoin gives each coin, so the last one is not cut off in mid-air.
// Cancelling the earlier timer makes a repeated call start the wait again instead of leaving two
// pending.
void GoldDown::CloseGoldDown() {
    StopRoutine("GenerateGoldDown");
    CancelInvoke("Close");
    Invoke("Close", 3.0f, [this] { Close(); });
}

void GoldDown::Close() { GetGameObject()->SetActive(false); }

engine::Routine GoldDown::GenerateGoldDown() {
    engine::Random& random = engine::Engine::Current()->GetRandom();
    for (;;) {
        // The burst's length is drawn anew before every coin: 1, 2 or 3 coins.
        for (int k = 0; k < random.Range(1, 4); ++k) {
            DropCoin();
            co_await engine::WaitSeconds{0.04f};
        }
        co_await engine::WaitSeconds{0.2f};
    }
}

void GoldDown::DropCoin() {
    engine::GameObject* original = gold.Get();
    if (!original) return;
    engine::Engine& e = *engine::Engine::Current();
    engine::GameObject* coin = e.Instantiate(original, GetTransform());
    if (!coin) return;
    ++dropped_;
    engine::Random& random = e.GetRandom();
    engine::Transform* t = coin->GetTransform();
    t->SetLocalPosition(original->GetTransform()->GetLocalPosition() + glm::vec3(random.Range(-400.0f, 400.0f), 0.0f, 0.0f));
    coin->SetActive(true);
    // The screen's height in canvas units: the rain's own rect covers the canvas.
    float height = 1334.0f;
    if (auto* rt = GetGameObject()->GetComponent<engine::RectTransform>()) height = rt->GetRect().height;
    // For a height of 1334 the coin travels 1.3 * 1334, about 1734 units down, which carries it
    // past the lower edge.
    engine::Tweens::DoLocalMoveY(t, t->GetLocalPosition().y - 1.3f * height, 2.5f).SetEase(engine::Ease::InBack);
    const glm::vec3 turn(static_cast<float>(random.Range(0, 30)), static_cast<float>(random.Range(0, 30)),
                         static_cast<float>(random.Range(0, 360)));
    engine::Tweens::DoLocalRotate(t, turn, 2.0f);
    // The timer fires 0.5 s after the fall ends. The coin may have been destroyed before then, so
    // it is reached through a handle that is tested first.
    engine::Handle<engine::GameObject> handle(coin);
    Invoke("", 3.0f, [handle] {
        if (engine::GameObject* g = handle.Get()) engine::Engine::Current()->Destroy(g);
    });
}

void GoldDown::Describe(nlohmann::json& out) const { out["goldDown"] = {{"dropped", dropped_}}; }

}  // namespace bulwark
