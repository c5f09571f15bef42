#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace bulwark {

class BoxAwardInit;
class GetBoxAward;
class UIText;

/// The milestone page, opened by a tap on the kill counter: the current milestone's target
/// and progress, and how many chests can be claimed. Each time it shows it moves the current
/// target past every milestone reached (they become claimable) and fills the chests.
class Boxaward : public engine::Behaviour {
public:
    [[nodiscard]] static Boxaward* Instance();

    engine::Handle<UIText> tips;          ///< the target's text
    engine::Handle<engine::Image> image;  ///< the progress bar's fill
    float value = 0.0f;                   ///< the bar's target fraction
    engine::Handle<BoxAwardInit> initBox;
    engine::Handle<engine::Text> Counts;
    engine::Handle<engine::Button> GetButton;
    engine::Handle<engine::Text> ProcessTips;
    engine::Handle<UIText> CurrentTips;
    int canGetNum = 0;
    engine::Handle<GetBoxAward> claimPage;  ///< what `GetButton` opens

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// Moves the target on and shows it, the chests and the claimable count.
    void Fill();
    /// Walks the milestones from `index`: each one reached becomes claimable (in memory);
    /// the position of the first not reached (its progress shown), or -1 past the last.
    int RefreshProcess(int index);
    /// How many milestones before `index` can be claimed.
    [[nodiscard]] int Count(int index) const;
    /// Copies each milestone's rewards into the chest of the same position.
    void InitBox();
    /// The claim button: opens the claim page.
    void OpenClaimPage();
};

}  // namespace bulwark
