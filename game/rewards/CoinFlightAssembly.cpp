/*
 * Builds the coin flight under the canvas: a root placed by the shared layout, a set of hidden
 * coin images and an empty marker at the gold counter. The component on the root is handed the
 * coins, their burst offsets and the marker, with both kinds of position measured from the root.
 */
#include "game/rewards/CoinFlightAssembly.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Sounds.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/rewards/GetCoinPop.h"
#include "game/scenes/SceneContext.h"

#include <array>
#include <string>

namespace bulwark {

namespace {

using engine::RectTransform;

// Burst points around the flight's place (MainLayout::kCoinFlight), in canvas units.
constexpr std::array<glm::vec2, 6> kBurst{{{-90, 40}, {0, 95}, {90, 40}, {-60, -60}, {60, -60}, {0, 0}}};

}  // namespace

void AssembleCoinFlight(SceneContext& context) {
    engine::Scene& scene = context.scene;
    if (!context.canvas) return;
    RectTransform& root = RectTransform::Create(scene, "GetCoinPop", context.CanvasTransform());
    MainLayout::kCoinFlight.ApplyTo(root);
    art::RegisterGameSounds(engine::Engine::Current()->Get<engine::AudioSystem>().GetLibrary());
    auto* flight = root.GetGameObject()->AddComponent<GetCoinPop>();
    flight->audio = kit::AddSound(*root.GetGameObject(), art::clip::coinCollect);
    // Both lists grow in step, so entry i of endPos belongs to entry i of coinImage; coin 1 gets
    // (0, 95, 0).
    for (std::size_t i = 0; i < kBurst.size(); ++i) {
        RectTransform& coin = kit::UiChild(scene, root, "coin" + std::to_string(i), {72.0f, 72.0f});
        auto& image = kit::AddImage(coin, {1.0f, 1.0f, 1.0f, 1.0f});
        image.sprite = "coin";
        // A coin passing over a button must not take its taps.
        image.raycastTarget = false;
        coin.GetGameObject()->SetActive(false);
        flight->coinImage.emplace_back(coin.GetGameObject());
        flight->endPos.emplace_back(kBurst[i], 0.0f);
    }
    engine::GameObject* counter = kit::Child(scene, root.GetGameObject(), "coinPos");
    // The coins end on the gold label's figures, at its left.
    const glm::vec4 gold = MainLayout::GoldTextReferenceRect();
    const glm::vec2 figures{gold.x + 30.0f, 0.5f * (gold.y + gold.w)};
    const glm::vec4 burst = MainLayout::kCoinFlight.ReferenceRect();
    const glm::vec2 from{0.5f * (burst.x + burst.z), 0.5f * (burst.y + burst.w)};
    // Subtracting the burst centre makes the target local to the root. With a gold rect of (100,
    // 200, 300, 240) and a burst rect of (400, 500, 600, 700), figures is (130, 220), from is
    // (500, 600) and the marker lands at (-370, -380).
    counter->GetTransform()->SetLocalPosition(glm::vec3(figures - from, 0.0f));
    flight->coinPos = counter;
}

}  // namespace bulwark
