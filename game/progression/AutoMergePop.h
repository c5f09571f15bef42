#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <optional>
#include <utility>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace bulwark {

class ModalPop;

/// The auto-merge boost, pop and boost in one: while `remainTime` is not 0 the board merges
/// its first pair of equal idle forts every 0.8 s of game time (never crates, never the top
/// level), and the countdown ticks once a second of real time. The pop (opened by the bottom
/// bar's button and the board button) pauses the game and counts once in `Gold::PopCount`
/// until it has closed; its buttons grant 180 s plus buff seconds, free, for diamonds or for
/// a video (placement -6), refused with "MaximumTime" when they would reach an hour. While the
/// application is paused the countdown stands still (the time away comes off on return).
class AutoMergePop : public engine::Behaviour {
public:
    [[nodiscard]] static AutoMergePop* Instance();

    // Scene data.
    engine::Handle<ModalPop> autoMergePop;      ///< the pop, shown while open
    engine::Handle<engine::Text> cdText;        ///< the pop's countdown label
    engine::Handle<engine::Text> mainUITimeText;  ///< a countdown label on the main screen (optional)
    engine::Handle<engine::Text> starText;      ///< the diamond price
    engine::Handle<engine::Image> remainFill;   ///< fill bars: remaining time / 7200
    engine::Handle<engine::Image> remainFill2;

    int remainTime = 0;  ///< remaining seconds; 0 when the boost is off, at most 3600
    int starPrice = 20;

    static constexpr int kVideoPlacement = -6;
    static constexpr float kMergeSeconds = 0.8f;  ///< game time between two merge cycles

    void Awake() override;
    /// Restores the saved time less the time away.
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Describe(nlohmann::json& out) const override;

    /// Opens the pop (a press while it shows is ignored).
    void OnOpenBtn();
    /// Closes it (a press while it closes is ignored).
    void OnCloseBtn();
    /// A grant, then the way back.
    void OnFreeBtn();
    /// A grant for diamonds; the pop stays open. Too few: "NoDiamond", nothing charged.
    void OnStarBtn();
    /// A grant for a watched video, then the way back; a failed one: "NetBad".
    void OnAdBtn();
    /// The milestone chest's grants: 180 and 360 base seconds.
    void GetTime();
    void GetTime360();
    /// Starts the boost (countdown and merge loop) with `time` seconds.
    void StartAutoMerge(int time);
    /// Adds `time` seconds to the running boost, clamped to an hour ("MaximumTime" at the hour).
    void AddAutoMerge(int time);
    /// Ends the display and the merge loop.
    void AutoMergeFinish();
    /// Refreshes the diamond price and its label.
    void CheckButton();

    /// The first pair of slots (i < j) holding equal idle forts below the top level; crates
    /// never pair. Nothing when the board has none.
    [[nodiscard]] static std::optional<std::pair<int, int>> FindPair();
    /// Merges the forts on slots `a` and `b` into one of the next level on `a`.
    void MergeFort(int a, int b);
    /// One cycle of the merge loop.
    void AutoMerge();

    [[nodiscard]] bool IsCounting() const noexcept { return counting_; }
    /// One grant: `base` + (int) buff 8 + (int) buff 14 seconds.
    [[nodiscard]] static int GrantSeconds(int base = 180);

private:
    void Grant(int base);
    void ShowTime();
    void FillsTo(float amount);

    bool counting_ = false;
    bool appPaused_ = false;
    double sinceTick_ = 0.0;
    engine::MemberSubscription returned_;
};

}  // namespace bulwark
