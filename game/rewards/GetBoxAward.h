#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace bulwark {

class BoxawardItem;

/// The claim page of the milestone chests. Each claim takes one claimable milestone and runs
/// a draw: a highlight steps over the chest slots, fast at first and slowing over its last
/// six steps, and stops on the chest that opens. The pace counts frames (0.02 a frame), not
/// seconds. The next draw starts on the slot after the one where this one stopped.
class GetBoxAward : public engine::Behaviour {
public:
    [[nodiscard]] static GetBoxAward* Instance();

    engine::Handle<engine::Button> Setting;
    engine::Handle<engine::Button> back;
    engine::Handle<engine::Button> getBtn;
    engine::Handle<engine::Text> Count;
    std::vector<engine::Handle<engine::GameObject>> bg;   ///< one highlight frame per slot
    std::vector<engine::Handle<BoxawardItem>> boxawardItems;  ///< the chests by slot
    engine::Handle<engine::GameObject> canvas;  ///< where the reward pop goes
    engine::Handle<engine::GameObject> bgShow;
    engine::Handle<engine::GameObject> image;
    engine::Handle<engine::GameObject> box;    ///< holds the `ChooseBox`
    engine::Handle<engine::GameObject> star;
    engine::Handle<engine::GameObject> starBG;

    // The draw.
    float transOpen = 0.4f;  ///< the interval between steps
    int index = 0;           ///< the slot to light next
    int totalCount = 0;
    bool CanStart = false;
    float time = 0.0f;
    int count = 0;
    int nowCount = 0;
    float delayTime = 0.0f;
    int last = 0;            ///< where the last run stopped
    float showTime = 0.0f;
    bool canShow = false;
    float startTime = 0.0f;

    static constexpr float kFrameStep = 0.02f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// The claim button: takes the first claimable milestone and starts a draw. Ignored
    /// while a draw runs, and when no milestone can be claimed.
    void GetAward();
    /// The claim button is live while a milestone can be claimed; `Count` shows how many.
    void ClickRefresh();
    /// How many milestones can be claimed.
    [[nodiscard]] int GetLess() const;
    /// The back button: closes the page (the milestone page under it shows its counts again).
    void Back();
    /// The number of slots (the frames and chests are made from one list).
    [[nodiscard]] int SlotCount() const;
    /// Where a draw from slot `k` of `t` steps over `s` slots stops.
    [[nodiscard]] static int StopSlot(int k, int t, int s) noexcept { return s > 0 ? (k + t - 1) % s : 0; }

private:
    void Step();
    void Reveal();
    void ResetRun();
};

}  // namespace bulwark
