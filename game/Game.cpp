/*
 * Connects the game to the engine: registers its resources, pictures, templates and scenes, and
 * offers entry points that load a starting scene. RegisterGame has to run before these, since it
 * registers the scenes and they don't call it themselves. The two boot functions also install
 * pointer routing and run the driver until the wanted scene is active.
 */
#include "game/Game.h"
#include "game/foundation/utility/DeveloperTools.h"

#include "engine/core/Engine.h"
#include "engine/render/FontService.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resources/Embedded.h"
#include "engine/testing/GameDriver.h"
#include "engine/ui/PointerRoute.h"
#include "game/art/Icons.h"
#include "game/art/LoadingTitles.h"
#include "game/board/BoardPops.h"
#include "game/board/FortTemplates.h"
#include "game/board/PackageManager.h"
#include "game/board/ShopTemplates.h"
#include "game/combat/BrickTemplates.h"
#include "game/combat/CombatTemplates.h"
#include "game/foundation/PSManager.h"
#include "game/progression/LeaguePopsAssembly.h"
#include "game/scenes/FlatBoardScene.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/Scenes.h"

namespace bulwark {

void RegisterGame(engine::Engine& engine, engine::GlyphRasterizer* titleFont) {
    engine.GetResources().Mount(engine::GameEmbeddedFiles());
    auto& textures = engine.Get<engine::TextureLibrary>();
    art::RegisterGameIcons(textures);
    // The same rasterizer, null included, goes to the loading titles here and to the font service
    // below.
    art::RegisterLoadingTitles(textures, titleFont);
    engine.Get<engine::FontService>().SetRasterizer(titleFont);  // the OS fonts of mesh texts
    FortTemplates::Register(engine.GetTemplates());
    ShopTemplates::Register(engine.GetTemplates());
    board_pops::RegisterTemplates(engine.GetTemplates());
    CombatTemplates::Register(engine.GetTemplates());
    BrickTemplates::Register(engine.GetTemplates());
    PSManager::RegisterTemplates(engine.GetTemplates());
    PackageManager::RegisterTemplates(engine.GetTemplates());
    RegisterLeaguePopTemplates(engine.GetTemplates());
    scenes::RegisterScenes(engine);
    scenes::RegisterGalleryScene(engine);
    scenes::RegisterFlatBoardScene(engine);
    InstallDeveloperTools(engine);
}

void StartGame(engine::Engine& engine) { engine.GetScenes().LoadScene(kLoadingScene); }

void StartGallery(engine::Engine& engine) { engine.GetScenes().LoadScene(scenes::kGalleryScene); }

void StartFlatBoard(engine::Engine& engine) { engine.GetScenes().LoadScene(scenes::kFlatBoardScene); }

bool BootFlatBoard(engine::Engine& engine, engine::GameDriver& driver) {
    engine::InstallPointerRoute(driver, engine);
    StartFlatBoard(engine);
    // The condition asks for the active scene afresh at each check, as it changes while the driver
    // runs, and allows for there being none. The caller gets RunUntil's result and has to check
    // it.
    return driver.RunUntil(
        [&] {
            auto* scene = engine.GetScenes().GetActiveScene();
            return scene && scene->GetName() == scenes::kFlatBoardScene;
        },
        60.0);
}

// Starts in the loading scene but waits for the main one, so the loading scene being active does
// not end the wait; the game has to get from one to the other by itself.
bool BootHeadless(engine::Engine& engine, engine::GameDriver& driver) {
    engine::InstallPointerRoute(driver, engine);
    StartGame(engine);
    return driver.RunUntil(
        [&] {
            auto* scene = engine.GetScenes().GetActiveScene();
            return scene && scene->GetName() == kMainScene;
        },
        60.0);
}

}  // namespace bulwark
