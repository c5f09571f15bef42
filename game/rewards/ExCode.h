#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "sdkbridge/ORewardItem.h"

#include <optional>
#include <string>

namespace engine {
class InputField;
}

namespace bulwark {

/// The gift-code panel of the settings page: a button reveals the code field and the
/// exchange button; the code goes to the publisher's gift-code service through the services
/// facade, and the answer's items are paid as gold (item 0) and diamonds (item 1), with an
/// "ExSuc" or "ExFail" toast.
///
/// The code is the player's text: the field takes at most `kCodeLimit` letters and digits,
/// and the developer log only notes its length, never the code itself.
class ExCode : public engine::Behaviour {
public:
    static constexpr int kCodeLimit = 32;

    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::GameObject> exChangeShowBtn;  ///< reveals the field
    engine::Handle<engine::GameObject> exChangeBtn;      ///< sends the code

    void Awake() override;
    void OnEnable() override;

    /// Shows the field and the exchange button in place of the reveal button.
    void OnShowExchangePressed();
    /// Sends the code as typed; each press sends it again and each answer is handled alone.
    /// An answer that arrives once the panel is gone is dropped with a log line.
    void OnExChangePressed();

    /// Pays an answer: each item of a non-empty list by its id, then "ExSuc"; else "ExFail".
    /// Counts below 1 pay nothing (a malformed answer never charges the player).
    static void PayAnswer(const std::optional<sdk::ORewardList>& items);

private:
    void ShowIdle();
};

}  // namespace bulwark
