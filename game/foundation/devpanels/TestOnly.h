#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <optional>
#include <string>

namespace engine {
class InputField;
}

namespace bulwark {

/// The test panel (developer builds): gold and diamond credits, a jump to a league with the
/// tutorial settled up to it, and a wipe of the save. The game is paused while it is open.
class TestOnly : public engine::Behaviour {
public:
    float ts = 1.0f;  ///< the time scale when the panel opened
    engine::Handle<engine::InputField> if_gold;
    engine::Handle<engine::InputField> if_diamond;
    engine::Handle<engine::InputField> if_level;
    engine::Handle<engine::GameObject> pop;      ///< shown by `Open`
    engine::Handle<engine::GameObject> confirm;  ///< the confirmation asked before a wipe

    void OnEnable() override;
    void OnDisable() override;

    void Open();
    void Close();
    /// Closes the panel (the game runs again) and loads the flat board's own scene.
    void OpenFlatBoard();
    void GetGold(int num);
    void GetDiamond(int num);
    /// Doubles the stored gold ("Gold" + "Gold"); without a stored balance, 1000 + 10^18.
    void GetDiamond();
    void InputGetGold();
    void InputGetDiamond();
    /// Sets the league (kept within the 46 leagues) and settles the tutorial up to it.
    void InputLevel();
    /// Asks once; the answer "wipe" empties the save, starts the scene again and shows the
    /// "Panel" notice there.
    void ClearAll();
    void ConfirmClear(bool wipe);

    /// The test panel's number pattern and a 32-bit whole number, else nothing.
    [[nodiscard]] static std::optional<int> PatternNumber(const std::string& text);
    /// Settles the tutorial as a player of league `level` has it: guides done and main buttons
    /// unlocked for each league from 1 up to `level` (nothing changes past 7).
    static void SettleTutorialUpTo(int level);
};

}  // namespace bulwark
