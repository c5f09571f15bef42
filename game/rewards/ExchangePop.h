#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <string>

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace bulwark {

/// The diamond exchange: the player picks how many diamonds to turn into gold (none, all,
/// one more, one less, or typed) at 144 sunflower coins a diamond, and exchanges them with a
/// coin flight. The rate is taken when the pop is shown. It neither pauses nor counts.
class ExchangePop : public engine::Behaviour {
public:
    static constexpr float kCoinsPerDiamond = 144.0f;

    float exchangeRate = 0.0f;  ///< gold a diamond, taken when shown
    int totalDiamond = 0;       ///< the balance when shown or after the last exchange
    int curDiamondNum = 0;      ///< the choice, 0..totalDiamond
    float curCoinNum = 0.0f;    ///< the gold it buys
    engine::Handle<engine::Text> rateText;
    engine::Handle<engine::Text> diaNumTxt;
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::GameObject> goldTarget;

    /// Takes the balance and the rate, and clears the choice.
    void OnEnable() override;

    void MinCoin();
    void MaxCoin();
    void AddCoin();
    void ReduceCoin();
    void ExchangeCoin();
    /// The typed text: a whole number chooses that many (clamped); anything else changes nothing.
    void OnInputValueChanged(const std::string& value);
    void RefreshUI();

    void Describe(nlohmann::json& out) const override;

private:
    void Choose(int diamonds);
    void BindField();
    bool refreshing_ = false;
    bool bound_ = false;
};

}  // namespace bulwark
