#include "game/scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Game.h"
#include "game/board/BoardAssembly.h"
#include "game/board/BoardLayout.h"
#include "game/board/PackageAssembly.h"
#include "game/combat/CombatAssembly.h"
#include "game/combat/KillCounterAssembly.h"
#include "game/combat/SunFlowerAssembly.h"
#include "game/foundation/BottombarAssembly.h"
#include "game/foundation/FoundationAssembly.h"
#include "game/foundation/PagesAssembly.h"
#include "game/foundation/RewardShowAssembly.h"
#include "game/foundation/devpanels/DeveloperPanelsAssembly.h"
#include "game/foundation/ShellAssembly.h"
#include "game/modes/ChallengeAssembly.h"
#include "game/modes/ModesAssembly.h"
#include "game/progression/BoostPopsAssembly.h"
#include "game/progression/LeaguePopsAssembly.h"
#include "game/progression/ProgressionAssembly.h"
#include "game/rewards/AchievementPageAssembly.h"
#include "game/rewards/CheckInAssembly.h"
#include "game/rewards/CoinFlightAssembly.h"
#include "game/rewards/OfflinePopAssembly.h"
#include "game/rewards/MilestoneAssembly.h"
#include "game/rewards/RewardsAssembly.h"
#include "game/rewards/StarShopAssembly.h"
#include "game/scenes/SceneContext.h"
#include "game/tutorial/TutorialAssembly.h"

namespace bulwark::scenes {

namespace {

using engine::GameObject;

engine::Canvas& AddCanvas(GameObject& go) {
    auto* canvas = go.AddComponent<engine::Canvas>();
    canvas->referenceResolution = {750.0f, 1334.0f};
    return *canvas;
}

void AssembleLoadingCamera(SceneContext& context) {
    GameObject* go = context.scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<engine::Camera>();
    context.camera = go;
}

}  // namespace

void AssembleCamera(SceneContext& context) {
    GameObject* go = context.scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPosition(BoardLayout::kCameraPosition);
    go->GetTransform()->LookAt(BoardLayout::kCameraTarget);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = BoardLayout::kCameraFieldOfView;
    context.camera = go;
}

void AssembleLight(SceneContext& context) {
    GameObject* go = context.scene.CreateGameObject("Directional Light");
    go->GetTransform()->SetEulerAngles({50.0f, 150.0f, 0.0f});  // from behind the camera, down onto the board
    go->AddComponent<engine::Light>();
}

void AssembleCanvas(SceneContext& context) {
    GameObject* canvas = context.scene.CreateGameObject("Canvas");
    context.canvas = &AddCanvas(*canvas).GetRectTransform();  // in place now, so the units after it can lay out on it
}

void BuildLoading(engine::Scene& scene) {
    Assemble(scene, {
                        AssembleLoadingCamera,
                        AssembleCanvas,
                        AssembleLoadingScreen,  // foundation
                        AssembleCreators,       // foundation
                    });
}

void BuildMain(engine::Scene& scene) {
    // One line a step, each named after its unit. A unit comes back where its objects must be
    // created between another's: the board's pops and the rewards' pop share the canvas in
    // this order, and the services come before the progression, whose start opens the mode.
    Assemble(scene, {
                        AssembleCamera,
                        AssembleLight,
                        AssembleCanvas,
                        AssembleCheatOpener,       // foundation: developer builds, under everything on the canvas
                        AssembleAdaptation,        // foundation: the camera fits the screen before anything places itself by it
                        AssembleFoundation,        // foundation: managers, fort tables, gold, sound, toasts
                        AssembleServices,          // foundation: services facade, diamonds, reward flights
                        AssembleAdOffers,          // foundation: the offers' second ad component, service stubs
                        AssembleSunFlower,         // combat
                        AssembleProgression,       // progression: buffs, league, progress bar
                        AssembleEffects,           // foundation
                        AssembleBoard,             // board: leaves the quick buy
                        AssembleQuickBuy,          // board: leaves the shop page
                        AssembleEnvelopePop,       // rewards: leaves the free-coin pop
                        AssembleLevelUpOffer,      // board: takes the free-coin pop, leaves the shop's tabs
                        AssembleBottombar,         // foundation: takes the shop's tabs
                        AssemblePackages,          // board: the drops and the big-crate pop
                        AssembleField,             // combat: leaves the wave generator
                        AssembleBricks,            // combat: takes the wave generator and the progress bar
                        AssemblePiggyGold,         // rewards
                        AssembleOfflineReward,     // rewards: the time away, read by the boosts at their start
                        AssembleSkills,            // combat: its controls placed before the shop page
                        AssembleChallengeScreens,  // progression: placed before the shop page
                        AssembleModes,             // modes: placed before the shop page
                        AssembleChallengeEntry,    // modes: the challenge entry, placed before the shop page
                        AssembleKillCounter,       // combat: placed before the shop page
                        AssembleRewardShows,       // foundation: leaves the random-coin pop and the shows
                        AssembleSunFlowerIncome,   // combat: takes the pop, the shows and the buy button
                        AssembleCoinFlight,        // rewards
                        AssembleMainShell,         // foundation: top row and side menu before the shop page, player info
                        AssembleBoostPops,         // progression: the lightning refill and the boost pops
                        AssembleBuffChoice,        // progression: the buff choice of a promotion
                        AssembleAchievementPage,   // rewards
                        AssembleCheckIn,           // rewards: the check-in pop and its button
                        AssembleTurnTable,         // rewards: the wheel and its button
                        AssemblePiggyBank,         // rewards: the bank's gauge and its pop
                        AssembleScreenPages,       // foundation: settings and store over the screen
                        AssembleStarShop,          // rewards: the star shop and the star-gift panel, over the store
                        AssembleMilestones,        // rewards: the chests' pages, after the pictures' holder
                        AssembleOfflinePop,        // rewards: takes the offline reward, over the pages
                        AssembleUfo,               // modes: the UFO and its offer pop, over the pages
                        AssembleEnvelope,          // rewards: the envelope and its clock, the rating prompt over the pages
                        AssembleTutorial,          // tutorial
                        AssembleSceneChange,       // foundation
                        AssembleDeveloperPanels,   // foundation: developer builds, over everything
                    });
}

void BuildChallenge(engine::Scene& scene) {
    // The challenge mode's own scene: its camera, the services its rewards and videos go
    // through, and the level select with its levels.
    Assemble(scene, {
                        AssembleChallengeCamera,  // modes
                        AssembleLight,
                        AssembleCanvas,
                        AssembleSceneBasics,      // foundation: sound and toasts
                        AssembleServices,         // foundation: services facade, diamonds, reward flights
                        AssembleAdOffers,         // foundation: the second ad component the retry and the double go through
                        AssembleEffects,          // foundation
                        AssembleChallengeScene,   // modes
                    });
}

void RegisterScenes(engine::Engine& engine) {
    engine.GetScenes().Register(kLoadingScene, BuildLoading);
    engine.GetScenes().Register(kMainScene, BuildMain);
    engine.GetScenes().Register(kChallengeScene, BuildChallenge);
}

}  // namespace bulwark::scenes
