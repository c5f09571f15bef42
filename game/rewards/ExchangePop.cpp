/*
 * Turns a chosen number of diamonds into gold. Opening the pop takes the balance and the rate.
 * Each button and the typed field then end in Choose, which clamps the choice and recomputes the
 * gold, and RefreshUI writes both back to the screen. ExchangeCoin spends what was chosen and
 * reads the balance again. The rate stays fixed between openings, so a change in the sunflower's
 * coin shows only at the next one.
 */
#include "game/rewards/ExchangePop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/Gold.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

}  // namespace

// Runs at each enable, but bound_ lets the listener be added only once, so one edit is not handled
// twice. With no field present bound_ stays false and the next enable tries again.
void ExchangePop::BindField() {
    if (bound_) return;
    if (engine::InputField* field = inputField.Get()) {
        bound_ = true;
        field->contentType = engine::InputField::ContentType::IntegerNumber;
        engine::Handle<ExchangePop> self(this);
        field->onValueChanged.AddListener(this, [self](const std::string& text) {
            if (ExchangePop* p = self.Get()) p->OnInputValueChanged(text);
        });
    }
}

void ExchangePop::OnEnable() {
    BindField();
    totalDiamond = Diamond::ReadBalance();
    curDiamondNum = 0;
    curCoinNum = 0.0f;
    if (engine::InputField* field = inputField.Get()) field->SetTextWithoutNotify("0");
    const SunFlower* sun = SunFlower::Instance();
    // With 2.5 coins on the sunflower the rate is 144 * 2.5 = 360 gold a diamond. Without a
    // sunflower it is 0, which makes the pop inert: typing is ignored and RefreshUI drops every
    // choice to 0.
    exchangeRate = kCoinsPerDiamond * (sun ? sun->GetCoin() : 0.0f);
    if (engine::Text* rate = rateText.Get()) rate->text = Conversion::StringUnit(exchangeRate);
    RefreshUI();
}

void ExchangePop::Choose(int diamonds) {
    // The upper bound is raised to at least 0 because std::clamp needs low <= high. One more at
    // the full balance, or one less at 0, therefore changes nothing.
    curDiamondNum = std::clamp(diamonds, 0, std::max(totalDiamond, 0));
    curCoinNum = exchangeRate * static_cast<float>(curDiamondNum);
    RefreshUI();
}

void ExchangePop::MinCoin() {
    ClickSound();
    Choose(0);
}

void ExchangePop::MaxCoin() {
    ClickSound();
    Choose(totalDiamond);
}

void ExchangePop::AddCoin() {
    ClickSound();
    Choose(curDiamondNum + 1);
}

void ExchangePop::ReduceCoin() {
    ClickSound();
    Choose(curDiamondNum - 1);
}

std::optional<std::int64_t> ExchangePop::ParseCount(std::string_view text) noexcept {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Covers both empty text and a lone sign, so "-" is not read as 0.
    if (text.empty()) return std::nullopt;
    std::int64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;  // not a whole number
        const int digit = c - '0';
        // Past the 64-bit range the count only grows: it stays at the largest one.
        if (n > (std::numeric_limits<std::int64_t>::max() - digit) / 10) n = std::numeric_limits<std::int64_t>::max();
        else n = n * 10 + digit;
    }
    // The count stops at the largest 64-bit value, so negating it cannot overflow; the lowest
    // result is one above the type's minimum.
    return negative ? -n : n;
}

void ExchangePop::OnInputValueChanged(const std::string& value) {
    if (exchangeRate == 0.0f) return;
    const engine::InputField* field = inputField.Get();
    const std::string& typed = field ? field->GetText() : value;
    engine::LogLine(engine::LogLevel::Debug) << "exchange input " << value << " (field " << typed << ")";
    const std::optional<std::int64_t> n = ParseCount(typed);
    if (!n) return;  // not a whole number: the choice stays
    const std::int64_t most = std::max(totalDiamond, 0);
    // The clamp is done in 64 bits before narrowing to int: with a balance of 120, typing
    // 5000000000 chooses 120 and -7 chooses 0.
    Choose(static_cast<int>(std::clamp<std::int64_t>(*n, 0, most)));
}

void ExchangePop::ExchangeCoin() {
    ClickSound();
    if (curDiamondNum > 0) {
        if (FlyDiamond* fly = FlyDiamond::Instance(); fly && inputField && goldTarget)
            fly->IAP_Gold(inputField->GetTransform(), goldTarget->GetTransform()->GetPosition());
        // The payment uses curCoinNum as it stood for the spent diamonds, so the recalculation has
        // to come after it. If the balance then falls from 100 to 20 for a choice of 80, the
        // choice shrinks to 20.
        if (Diamond* diamond = Diamond::Instance()) diamond->UseDiamond(curDiamondNum);
        if (Gold* gold = Gold::Instance()) gold->GetGold(curCoinNum);
        const int left = Diamond::ReadBalance();
        curDiamondNum = std::min(curDiamondNum, left);
        totalDiamond = left;
        curCoinNum = exchangeRate * static_cast<float>(curDiamondNum);
    }
    RefreshUI();
}

void ExchangePop::RefreshUI() {
    // Either half at zero clears both. With a rate of 0, choosing all diamonds ends here as a
    // choice of 0, so ExchangeCoin cannot spend them for nothing.
    if (curDiamondNum <= 0 || curCoinNum <= 0.0f) {
        curDiamondNum = 0;
        curCoinNum = 0.0f;
    }
    // Writing the choice into the field is no typing: it raises no change event.
    if (engine::InputField* field = inputField.Get()) field->SetTextWithoutNotify(std::to_string(curDiamondNum));
    // Despite its name this text shows the gold to be received; the diamonds stand in the input
    // field.
    if (engine::Text* coins = diaNumTxt.Get()) coins->text = Conversion::StringUnit(curCoinNum);
}

void ExchangePop::Describe(nlohmann::json& out) const {
    out["exchangePop"] = {{"exchangeRate", exchangeRate},
                          {"totalDiamond", totalDiamond},
                          {"curDiamondNum", curDiamondNum},
                          {"curCoinNum", curCoinNum}};
}

}  // namespace bulwark
