#pragma once
#include "engine/core/Object.h"

#include <array>
#include <initializer_list>

namespace engine {
class GameObject;
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

namespace bulwark {

class BrickGenerate;
class GameAdaptation;
class JiesuoDizuo;
class League;
class MainTop;
class OfflineReward;
class Menu;
class Progress;
class RadomCoinPop;
class RewardShows;
class Setting;
class ShootShop3D;
class ShopChange;
class ShopManager;
class StorePage;
class SunFlower;

/// What the assembly units of one scene hand each other while the scene is built. A unit
/// reads what the units before it left here and leaves what the units after it need; no
/// unit looks another's objects up by name. It lives as long as the build; what a component
/// keeps across frames it copies into its own handles.
struct SceneContext {
    explicit SceneContext(engine::Scene& s) noexcept : scene(s) {}

    engine::Scene& scene;
    engine::Handle<engine::GameObject> camera;     ///< "Main Camera" (null before the scene's camera step)
    engine::Handle<engine::RectTransform> canvas;  ///< "Canvas": the screen's UI goes under it

    // Left by the foundation for the board.
    engine::Handle<ShopManager> shopManager;  ///< "ShopManager", which fills the shop page's fort rows

    // Left by the combat's sunflower step for its income step.
    engine::Handle<SunFlower> sunFlower;  ///< "SunFlower"

    // Left by the board for the units after it.
    engine::Handle<ShootShop3D> shop;             ///< the quick buy "ShootShop3D"
    engine::Handle<engine::GameObject> shopPage;  ///< "Canvas/shop", the first of the board's pops on the canvas
    engine::Handle<engine::GameObject> buyButton; ///< "ShootShopBuy_Button", where collected sunflower coins fly
    engine::Handle<ShopChange> shopChange;        ///< "Canvas/ShopChange", the shop page's tabs (for the bottom bar)
    engine::Handle<JiesuoDizuo> lockKeeper;       ///< "JiesuoDizuo", which takes the unlock pop

    // Left by the progression for the field.
    engine::Handle<Progress> progress;  ///< the progress bar "Progress", which clears the field's balls
    engine::Handle<League> league;      ///< "League", whose badges go into the progress room

    // Left by the combat's field for its later steps.
    engine::Handle<BrickGenerate> waves;  ///< the wave generator "BrickGenerate"

    // Left by the rewards for the board.
    engine::Handle<engine::GameObject> freeCoinPop;  ///< "Canvas/envelopeRewardPop", which the quick buy opens

    // Left by the foundation's reward shows for the sunflower.
    engine::Handle<RadomCoinPop> radomCoinPop;  ///< "Canvas/RadomCoinPop", the sunflower pile's offer
    engine::Handle<RewardShows> rewardShows;    ///< "RewardShows", which shows the sunflower's glow

    // Left by the foundation's shell for the pops it opens.
    engine::Handle<MainTop> mainTop;  ///< "Canvas/MainTop", the top row
    engine::Handle<Menu> menu;        ///< "Canvas/Menu", the side menu
    // Left by the foundation's screen fitting: the top row's units add their elements to its
    // `uis` (moved down on 2.16 screens).
    engine::Handle<GameAdaptation> adaptation;

    // Left by the foundation's pages for the bars that open them.
    engine::Handle<StorePage> storePage;  ///< "Canvas/StorePage"
    engine::Handle<Setting> setting;      ///< opens and closes "Canvas/settingPage"

    engine::Handle<OfflineReward> offlineReward;  ///< "OfflineReward", which takes the offline earnings pop
    // Left by the units that build the ten main buttons the tutorial locks, in the order of
    // its locks (recruit, speed-up, auto-merge, upgrade, lucky wheel, achievements, check-in,
    // accelerate, pepper bomb, lightning); an entry stays null until its unit builds it.
    std::array<engine::Handle<engine::GameObject>, 10> mainButtons;

    /// The canvas's transform; null when the scene has no canvas (yet).
    [[nodiscard]] engine::Transform* CanvasTransform() const;
};

/// One step of a scene's build: a unit's function that creates some of its objects.
using AssemblyStep = void (*)(SceneContext&);

/// Builds `scene` by running `steps` in order over one context. The order is the creation
/// order of the scene's objects, and so the order in which their behaviours update.
void Assemble(engine::Scene& scene, std::initializer_list<AssemblyStep> steps);

}  // namespace bulwark
