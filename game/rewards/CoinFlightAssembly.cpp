#include "game/rewards/CoinFlightAssembly.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Sounds.h"
#include "game/foundation/AssemblyKit.h"
#include "game/rewards/GetCoinPop.h"
#include "game/scenes/SceneContext.h"

#include <array>
#include <string>

namespace bulwark {

namespace {

using engine::RectTransform;

// In canvas units from the canvas's centre (750 x 1334): the coins burst out over the
// quick-buy button, where a collected pile arrives, and fly to the gold counter at the top left.
constexpr glm::vec2 kBurstCentre{-153.0f, -400.0f};
constexpr glm::vec2 kGoldCounter{-300.0f, 612.0f};
constexpr std::array<glm::vec2, 6> kBurst{{{-90, 40}, {0, 95}, {90, 40}, {-60, -60}, {60, -60}, {0, 0}}};

}  // namespace

void AssembleCoinFlight(SceneContext& context) {
    engine::Scene& scene = context.scene;
    if (!context.canvas) return;
    RectTransform& root = RectTransform::Create(scene, "GetCoinPop", context.CanvasTransform());
    root.SetSizeDelta({0.0f, 0.0f});
    root.SetAnchoredPosition(kBurstCentre);
    art::RegisterGameSounds(engine::Engine::Current()->Get<engine::AudioSystem>().GetLibrary());
    auto* flight = root.GetGameObject()->AddComponent<GetCoinPop>();
    flight->audio = kit::AddSound(*root.GetGameObject(), art::clip::coinCollect);
    for (std::size_t i = 0; i < kBurst.size(); ++i) {
        RectTransform& coin = kit::UiChild(scene, root, "coin" + std::to_string(i), {72.0f, 72.0f});
        auto& image = kit::AddImage(coin, {1.0f, 1.0f, 1.0f, 1.0f});
        image.sprite = "coin";
        image.raycastTarget = false;
        coin.GetGameObject()->SetActive(false);
        flight->coinImage.emplace_back(coin.GetGameObject());
        flight->endPos.emplace_back(kBurst[i], 0.0f);
    }
    engine::GameObject* counter = kit::Child(scene, root.GetGameObject(), "coinPos");
    counter->GetTransform()->SetLocalPosition(glm::vec3(kGoldCounter - kBurstCentre, 0.0f));
    flight->coinPos = counter;
}

}  // namespace bulwark
