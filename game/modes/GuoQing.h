#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace bulwark {

/// The October holiday event on the main screen: the button that starts it (shown while
/// "guoqing" is 1), the "+N" counter of stars won during it, and the result pop. The button
/// is set from the store at the first frame and then by whoever changes the key (the daily
/// reset, the developer panel, the event's own start).
class GuoQing : public engine::Behaviour {
public:
    /// The scene's event UI; null outside the main scene.
    [[nodiscard]] static GuoQing* Instance();

    engine::Handle<engine::GameObject> guoqing;  ///< the event button
    engine::Handle<engine::Text> starNumber;     ///< the "+N" counter
    int number = 0;                              ///< stars won in the current event
    engine::Handle<engine::GameObject> pop;      ///< the result pop
    engine::Handle<engine::Text> popNumber;      ///< the pop's "+N"

    void Awake() override;
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    /// Shows the button (and starts the count again) when "guoqing" is 1, hides it otherwise.
    void ShowHideGuoqing();
    void ShowHideStarText(bool show);
    /// One more star won.
    void UpdateStarNumber();
    /// The result pop with the stars won; it scales in over 0.3 s and neither pauses the game
    /// nor counts as an open pop.
    void OpenPop();
    void ClosePop();
    /// The button's press: the event starts.
    void OnGuoQingBtn();
};

}  // namespace bulwark
