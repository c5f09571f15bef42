#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Button;
class Image;
class Templates;
}  // namespace engine

namespace bulwark {

/// Free forts. Every 20 s of game time one fort drops onto a random empty slot (a still-locked
/// base included), and on request a burst of forts drops, one every 0.3 s of game time,
/// waiting for free slots while the board is full. Nothing drops before the merge hint is
/// done ("MergeGuide" 1); bursts asked for meanwhile stay pending. A dropped fort's level
/// follows the top level through `ShopManager::boxLv`. The board is not saved at a drop: the
/// fort reaches the save with the board's next save (at the latest at pause or quit).
///
/// Also the big-crate pop, which a `BigPackage` opens: it pauses the game, removes the crate
/// and offers a burst of 4 for a video, whose button stays not interactable.
class PackageManager : public engine::Behaviour {
public:
    static constexpr float kDropSeconds = 20.0f;      ///< game time between two single drops
    static constexpr float kBurstStepSeconds = 0.3f;  ///< game time between two tries of a burst
    static constexpr int kBurstSize = 4;              ///< forts of an event's or the big crate's burst
    static constexpr float kPopSeconds = 0.2f;        ///< the pop's real-time tweens
    static constexpr float kMaskAlpha = 190.0f / 255.0f;  ///< the mask's resting alpha

    /// The scene's manager; null outside the main scene.
    [[nodiscard]] static PackageManager* Instance();
    /// Registers the crate templates `kFortPackagePath` and `kBigPackagePath`.
    static void RegisterTemplates(engine::Templates& templates);
    static constexpr const char* kFortPackagePath = "Package/FortPackage";
    static constexpr const char* kBigPackagePath = "Package/BigPackage";

    std::string fortPackage = kFortPackagePath;     ///< small crate; nothing places one
    std::string fortPackage_big = kBigPackagePath;  ///< big crate; nothing places one
    engine::Handle<engine::GameObject> bigPop;      ///< the big-crate pop's panel
    engine::Handle<engine::Image> popMask;          ///< the dark mask behind it (holds the panel)
    engine::Handle<engine::Button> adBtn;           ///< the pop's video button
    int saveNumber = 0;       ///< forts still to place in the running burst; 0: none
    int accuNumber = 0;       ///< reset when a big crate opens; nothing else uses it
    bool hasAccu = false;     ///< reset when a big crate opens; nothing else uses it
    bool accuing = false;     ///< a burst routine runs
    bool adreward = false;    ///< nothing sets it

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// One drop: a fort of level `boxLv`["maxFortLv" − 1] on a random empty slot. False (and
    /// nothing placed) when no slot is empty or "MergeGuide" is not 1.
    bool AutoGenerate();
    /// A burst of 4 (the UFO event).
    void GenerateByEvent();
    /// A burst of `number` (check-in, turntable, developer panel). A burst routine already
    /// running takes the forts on; there is never more than one. Nothing for `number` < 1.
    void GenerateByEvent(int number);
    /// A burst of 4 (the big crate's video).
    void GenerateByBig();

    /// Opens the big-crate pop for `crate` on `slot`: the game pauses, the crate shrinks away
    /// and leaves the slot.
    void OnBigClick(engine::GameObject* crate, int slot);
    /// The video button is not interactable.
    void CheckBtn();
    /// The video offer: "NetBad" when the second ad component may not show; otherwise a video
    /// for "occupied_package" whose reward is a burst of 4 and closes the pop.
    void OnSureBtn();
    /// Closes the pop and lets the game run again.
    void OnCloseBtn();

    /// The crate-opening burst at `position` (turned −90° about x, gone after 2 s of game
    /// time) and the sound "package"; what both crates show when they open.
    void PackageOpenAt(const glm::vec3& position);

    /// Whether the big-crate pop is open (from its opening until its closing starts).
    [[nodiscard]] bool IsPopOpen() const noexcept { return popOpen_; }

    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine Accumulate();
    void StartBurst();
    void OnBigReward();
    [[nodiscard]] static int BoxLevel();

    bool popOpen_ = false;
    int placed_ = 0;  ///< forts dropped by this manager (for scripts and tests)
};

}  // namespace bulwark
