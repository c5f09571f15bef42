#include "game/scenes/FoundationAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/PopManager.h"
#include "game/foundation/Popup.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TipPop.h"

namespace bulwark::scenes {

void AssembleFoundation(engine::Scene& scene, engine::Transform* canvas) {
    scene.CreateGameObject("DataManager")->AddComponent<DataManager>();
    scene.CreateGameObject("ShopManager")->AddComponent<ShopManager>();
    scene.CreateGameObject("Gold")->AddComponent<Gold>();

    AudioManager::RegisterPlayerPool();
    scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    auto* buy = scene.CreateGameObject("BuyBtnAudio")->AddComponent<BuyBtnAudio>();
    // Interface sounds follow the saved effects switch from the start, not only once the
    // settings page has been shown.
    buy->audioSourceClose = GamePrefs::GetInt(RecorderKey::audioSwitch) == 1;

    scene.CreateGameObject("TipPop")->AddComponent<TipPop>();
    scene.CreateGameObject("Popup")->AddComponent<Popup>();
    scene.CreateGameObject("PopManager")->AddComponent<PopManager>();
    (void)canvas;
}

}  // namespace bulwark::scenes
