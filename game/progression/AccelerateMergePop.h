#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bulwark {

class ModalPop;

/// The accelerate boost's pop: opened by the side menu's accelerate entry, it pauses the game
/// and counts once in `Gold::PopCount` until it has closed (0.3 s each way, real time). It
/// grants runs free or for a video (placement -9), refused with "MaximumTime" when the
/// remaining time and the grant would reach an hour. `remian` mirrors the run's remaining
/// whole seconds every frame: the cap, the start-or-add choice and the save all read it.
/// Closing gives the game back at the factor at once.
class AccelerateMergePop : public engine::Behaviour {
public:
    [[nodiscard]] static AccelerateMergePop* Instance();

    // Scene data.
    engine::Handle<ModalPop> accelerateMergePop;     ///< the pop, shown while open
    engine::Handle<engine::Text> cdText;             ///< the pop's countdown label
    engine::Handle<engine::Text> cdBtnText;          ///< the countdown on the accelerate button
    engine::Handle<engine::GameObject> btnNameText;  ///< the accelerate button's name
    engine::Handle<engine::GameObject> accelerateGame;  ///< while shown, `cdText` is refreshed

    int remian = 0;  ///< the run's remaining whole seconds, refreshed every frame

    static constexpr int kVideoPlacement = -9;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Describe(nlohmann::json& out) const override;

    /// Opens the pop (a press while it shows is ignored).
    void OnOpenBtn();
    /// Closes it (a press while it closes is ignored); the run goes on at the factor at once.
    void OnCloseBtn();
    void OnFreeBtn();
    void OnAdBtn();
    /// Begins a run of `time` seconds (added to what the run holds).
    void StartAccelerateMerge(int time);
    /// Lengthens the run; "MaximumTime" when its total length reaches an hour (kept, not clamped).
    void AddAccelerateMerge(int time);
    void AccelerateMergeFinish();

    /// One grant: 180 + (int) buff 8 + (int) buff 16 seconds.
    [[nodiscard]] static int GrantSeconds();

private:
    void Refresh();
    void Grant();
};

}  // namespace bulwark
