/*
 * Runs the gift-code entry: an idle view with one button, which swaps in the input field and the
 * send button, and a request whose answer pays gold or diamonds. The view returns to idle whenever
 * the panel is enabled, not when an answer arrives.
 */
#include "game/rewards/ExCode.h"

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/Gold.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"

namespace bulwark {

void ExCode::Awake() { ShowIdle(); }

void ExCode::OnEnable() { ShowIdle(); }

void ExCode::ShowIdle() {
    if (engine::InputField* field = inputField.Get()) {
        // The limit and the character type are set before the field is shown, so they already hold
        // when the player starts typing.
        field->characterLimit = kCodeLimit;
        field->contentType = engine::InputField::ContentType::Alphanumeric;
    }
    if (engine::GameObject* b = exChangeBtn.Get()) b->SetActive(false);
    if (engine::InputField* f = inputField.Get()) f->GetGameObject()->SetActive(false);
    if (engine::GameObject* b = exChangeShowBtn.Get()) b->SetActive(true);
}

void ExCode::OnShowExchangePressed() {
    if (engine::InputField* f = inputField.Get()) f->GetGameObject()->SetActive(true);
    if (engine::GameObject* b = exChangeShowBtn.Get()) b->SetActive(false);
    if (engine::GameObject* b = exChangeBtn.Get()) b->SetActive(true);
}

void ExCode::OnExChangePressed() {
    engine::InputField* field = inputField.Get();
    const std::string code = field ? field->GetText() : std::string();
    // Only the length is logged, which keeps the code itself out of the log.
    engine::LogLine(engine::LogLevel::Debug) << "gift code sent (" << code.size() << " characters)";
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // An answer that comes after the panel is gone (the scene ended) is dropped.
    engine::Handle<ExCode> self(this);
    sdk->GetCDKey(code, [self](const std::optional<std::string>&, const std::optional<sdk::ORewardList>& items) {
        ExCode* panel = self.Get();
        if (!panel || !panel->GetGameObject() || panel->GetGameObject()->IsDestroyed()) {
            engine::Log::Info("gift code answer dropped: its panel is gone");
            return;
        }
        // The callback holds just the handle, so PayAnswer works without the panel's state,
        // through the currency singletons and the tip.
        PayAnswer(items);
    });
}

void ExCode::PayAnswer(const std::optional<sdk::ORewardList>& items) {
    // No list and an empty list both count as a failed exchange.
    if (!items || items->empty()) {
        TipPop::GenerateTip("ExFail");
        return;
    }
    for (const sdk::ORewardItem& item : *items) {
        // Entries are paid one by one: {0, 500}, {1, 20} and {7, 3} give 500 gold and 20 diamonds,
        // and the third is passed over, as is any count of zero or less.
        if (item.count <= 0) continue;
        if (item.itemId == 0) {
            if (Gold* gold = Gold::Instance()) gold->GetGold(static_cast<float>(item.count));
        } else if (item.itemId == 1) {
            if (Diamond* diamond = Diamond::Instance()) diamond->GetDiamond(item.count);
        }
    }
    TipPop::GenerateTip("ExSuc");
}

}  // namespace bulwark
