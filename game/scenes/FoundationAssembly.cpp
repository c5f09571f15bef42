/*
 * Creates the manager objects the rest of the main scene relies on, one root object per component,
 * then registers the toast templates. When there is a canvas with a RectTransform, it ends by
 * adding the gold label to it.
 */
#include "game/scenes/FoundationAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/GoldLabel.h"
#include "game/foundation/PopManager.h"
#include "game/foundation/Popup.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TipPop.h"
#include "game/scenes/ToastTemplates.h"

namespace bulwark::scenes {

void AssembleFoundation(engine::Scene& scene, engine::Transform* canvas) {
    scene.CreateGameObject("DataManager")->AddComponent<DataManager>();
    scene.CreateGameObject("ShopManager")->AddComponent<ShopManager>();
    scene.CreateGameObject("Gold")->AddComponent<Gold>();

    // The pool is registered before the AudioManager object is created, so it is in place by the
    // time that component starts.
    AudioManager::RegisterPlayerPool();
    scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    auto* buy = scene.CreateGameObject("BuyBtnAudio")->AddComponent<BuyBtnAudio>();
    // Interface sounds follow the saved effects switch from the start, not only once the
    // settings page has been shown.
    buy->audioSourceClose = GamePrefs::GetInt(RecorderKey::audioSwitch) == 1;

    scene.CreateGameObject("TipPop")->AddComponent<TipPop>();
    scene.CreateGameObject("Popup")->AddComponent<Popup>();
    scene.CreateGameObject("PopManager")->AddComponent<PopManager>();
    RegisterToastTemplates(*engine::Engine::Current());

    // The balance on screen: the gold label of the top of the canvas.
    auto* canvasRect = canvas ? canvas->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // Without a canvas, or with one that has no RectTransform, the managers and templates above
    // still exist and only the label is left out.
    if (!canvasRect) return;
    // Name and placement both come from MainLayout::kGold. The text is not set here; GoldLabel is
    // added to the same object to fill it.
    auto& label = engine::RectTransform::Create(std::string(MainLayout::kGold.name), *canvasRect);
    MainLayout::kGold.ApplyTo(label);
    auto* text = label.GetGameObject()->AddComponent<engine::Text>();
    text->color = {1.0f, 0.84f, 0.2f, 1.0f};
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->outline = true;
    text->raycastTarget = false;
    label.GetGameObject()->AddComponent<GoldLabel>();
}

}  // namespace bulwark::scenes
