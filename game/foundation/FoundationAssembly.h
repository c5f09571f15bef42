#pragma once

namespace engine {
class Engine;
}

namespace bulwark {

struct SceneContext;

// The foundation's assembly unit: its objects of the loading scene and of the main scene,
// with their templates. Each step creates its objects in a fixed order; the scenes list the
// steps (game/scenes/Scenes.cpp).

/// Loading scene: the loading screen "Canvas/InitLoading" (title picture, bar "percent").
void AssembleLoadingScreen(SceneContext& context);

/// Loading scene: the once-per-process creators "InstanceCreator" and "TimerCreater".
void AssembleCreators(SceneContext& context);

/// Main scene: "DataManager", the fort tables' "ShopManager", "Gold", "AudioManager" (and the
/// "AudioSource" pool), "BuyBtnAudio", "TipPop", "Popup" and "PopManager", the toast templates,
/// and the currency bar "Canvas/Topbar" (skipped when the scene has no canvas). Before the
/// board's objects: the board reads the fort tables when it starts.
void AssembleFoundation(SceneContext& context);

/// Challenge scene: the sound "AudioManager" (and the "AudioSource" pool) and the toasts
/// "TipPop" with their templates; the scene has no board, so no fort tables or gold.
void AssembleSceneBasics(SceneContext& context);

/// Main scene: the services facade "SDKManager" (which starts the SDK bridge), the diamond
/// balance "Diamond" and the reward flights "FlyDiamond" (with their templates and the diamond
/// counter "Canvas/StarPos" they fly to). Early in the order: features reach the facade from
/// their own creation on.
void AssembleServices(SceneContext& context);

/// Main scene: the effects holder "PSManager".
void AssembleEffects(SceneContext& context);

/// Main scene: the curtain for later scene changes "Canvas/ChangePassLoading", switched off.
void AssembleSceneChange(SceneContext& context);

/// Registers the toast templates "Tips" and "Prefabs/Effects/Tips": a dark rounded strip with
/// one line of white text, placed at about 40 % of the screen height from the top.
void RegisterToastTemplates(engine::Engine& engine);

}  // namespace bulwark
