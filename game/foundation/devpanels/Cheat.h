#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class InputField;
}

namespace bulwark {

/// The cheat panel (developer builds): credits diamonds or gold, sets the league, unlocks the
/// shop or the challenge levels, shows the holiday event and wipes the save. Its three input
/// fields are its children "star", "rand" and "Gold"; text that is not a number changes nothing.
class Cheat : public engine::Behaviour {
public:
    /// The confirmation asked before a wipe (shown by `ResetGame`, answered by `ConfirmReset`).
    engine::Handle<engine::GameObject> confirm;

    void GetStar();
    /// Sets the league to the "rand" field's number, kept within the 46 leagues.
    void ChooseLevel();
    void GetGold();
    void UnlockShop();
    void UnlockChallenge();
    /// Asks once; the answer "wipe" empties the save and starts the scene again.
    void ResetGame();
    void ConfirmReset(bool wipe);
    void OnBackBtn();
    void Cross();
    void ShowGuoqing();

private:
    [[nodiscard]] std::string FieldText(const char* name) const;
};

}  // namespace bulwark
