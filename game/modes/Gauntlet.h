#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bulwark {

/// The invitation: 150 s of game time after the main scene starts, and 250 to 349 s after
/// each decline or settlement, a generated opponent challenges the player through the
/// invitation button on the main screen.
class Gauntlet : public engine::Behaviour {
public:
    static constexpr float kFirstSeconds = 150.0f;

    [[nodiscard]] static Gauntlet* Instance();

    engine::Handle<engine::GameObject> gauntletPop;   ///< the invitation pop (scale 0 while closed)
    engine::Handle<engine::GameObject> gauntletBtn;   ///< the invitation button on the main screen
    engine::Handle<engine::GameObject> battle;        ///< the battle entry on the main screen
    engine::Handle<engine::GameObject> battleUnlock;  ///< the battle entry's unlock animation
    engine::Handle<engine::Text> content;             ///< the invitation text
    std::string ioNameValue;  ///< the inviting opponent's name, drawn when the pop opens
    bool gauntlet = false;    ///< from accepting an invitation until the settlement mask

    void Awake() override;
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    /// Schedules `ShowBtn` `time` seconds of game time from now (replacing a pending one).
    void DelayShowBtn(int time);
    /// The scheduled moment: the invitation button shows again when no battle runs.
    void ShowBtn();
    void OpenGauntlet();
    void OnSureBtn();
    void OnCancelBtn();
    [[nodiscard]] bool IsPopOpen() const { return open_; }
    /// The invitation text for `name` in the system's language (Chinese or other).
    [[nodiscard]] static std::string InvitationText(const std::string& name, bool chinese);

private:
    void ClosePop();
    bool open_ = false;
};

}  // namespace bulwark
