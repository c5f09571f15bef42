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
#include <charconv>

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

}  // namespace

void ExchangePop::BindField() {
    if (bound_) return;
    if (engine::InputField* field = inputField.Get()) {
        bound_ = true;
        field->contentType = engine::InputField::ContentType::IntegerNumber;
        field->characterLimit = 9;  // more than any balance can hold, and no overflow when parsed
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
    exchangeRate = kCoinsPerDiamond * (sun ? sun->GetCoin() : 0.0f);
    if (engine::Text* rate = rateText.Get()) rate->text = Conversion::StringUnit(exchangeRate);
    RefreshUI();
}

void ExchangePop::Choose(int diamonds) {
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

void ExchangePop::OnInputValueChanged(const std::string& value) {
    if (refreshing_ || exchangeRate == 0.0f) return;
    engine::LogLine(engine::LogLevel::Debug) << "exchange input " << value;
    int n = 0;
    const char* end = value.data() + value.size();
    const auto [p, ec] = std::from_chars(value.data(), end, n);
    if (ec != std::errc() || p != end) return;  // not a whole number: the choice stays
    Choose(std::max(n, 0));
}

void ExchangePop::ExchangeCoin() {
    ClickSound();
    if (curDiamondNum > 0) {
        if (FlyDiamond* fly = FlyDiamond::Instance(); fly && inputField && goldTarget)
            fly->IAP_Gold(inputField->GetTransform(), goldTarget->GetTransform()->GetPosition());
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
    if (curDiamondNum <= 0 || curCoinNum <= 0.0f) {
        curDiamondNum = 0;
        curCoinNum = 0.0f;
    }
    refreshing_ = true;  // writing the choice into the field is no typing
    if (engine::InputField* field = inputField.Get()) field->SetText(std::to_string(curDiamondNum));
    refreshing_ = false;
    if (engine::Text* coins = diaNumTxt.Get()) coins->text = Conversion::StringUnit(curCoinNum);
}

void ExchangePop::Describe(nlohmann::json& out) const {
    out["exchangePop"] = {{"exchangeRate", exchangeRate},
                          {"totalDiamond", totalDiamond},
                          {"curDiamondNum", curDiamondNum},
                          {"curCoinNum", curCoinNum}};
}

}  // namespace bulwark
