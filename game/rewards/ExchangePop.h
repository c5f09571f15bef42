#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    /// The typed text (the field's, or `value` without a field): a whole number chooses that
    /// many, clamped to 0..totalDiamond; anything else changes nothing. The pop's own writes
    /// into the field raise no change event.
    void OnInputValueChanged(const std::string& value);
    /// A whole number of any length, with an optional sign; past the 64-bit range it stays at
    /// the largest (or smallest) one. Nothing for other text.
    [[nodiscard]] static std::optional<std::int64_t> ParseCount(std::string_view text) noexcept;
    void RefreshUI();

    void Describe(nlohmann::json& out) const override;

private:
    void Choose(int diamonds);
    void BindField();
    bool bound_ = false;
};

}  // namespace bulwark
