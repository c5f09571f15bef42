/*
 * Puts together the flat board's scene from a list of assembly steps that share one SceneContext,
 * and registers its builder with the engine.
 */
#include "game/scenes/FlatBoardScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/board/FlatBoardAssembly.h"
#include "game/foundation/FoundationAssembly.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/Scenes.h"

namespace bulwark::scenes {

namespace {

// Passes the camera on through the context, so it has to run before any step that reads
// context.camera.
void AssembleFlatCamera(SceneContext& context) {
    engine::GameObject* go = context.scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<engine::Camera>();
    context.camera = go;
}

}  // namespace

void BuildFlatBoard(engine::Scene& scene) {
    Assemble(scene, {
                        AssembleFlatCamera,
                        AssembleCanvas,
                        AssembleFoundation,  // foundation: managers, fort tables, gold, sound, toasts
                        AssembleServices,    // foundation: services facade, diamonds, reward flights
                        AssembleEffects,     // foundation
                        AssembleFlatBoard,   // board
                    });
}

void RegisterFlatBoardScene(engine::Engine& engine) {
    // The templates are registered with the engine once, ahead of any build of the scene, because
    // BuildFlatBoard does not register them itself.
    RegisterFlatBoardTemplates(engine.GetTemplates());
    engine.GetScenes().Register(kFlatBoardScene, BuildFlatBoard);
}

}  // namespace bulwark::scenes
