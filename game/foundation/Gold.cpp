/*
 * Credits, charges and start-up awards take one path: the balance is read from its stored text,
 * changed, pushed to the labels and written back, so no member caches it. The balance and the pop
 * count are therefore reachable through static calls without an instance, while the label, refresh
 * and pulse signals belong to the component and end with it. Awake registers the instance and
 * clears the pop count; Start then settles pending awards. Labels subscribe with a form and
 * receive both forms at each refresh, and a pulse drives tweens on up to two scene objects and
 * reports the end of one of them.
 */
#include "game/foundation/Gold.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/FoundationState.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/SelectBuffPop.h"

#include <algorithm>

namespace bulwark {

Gold* Gold::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Gold>() : nullptr;
}

int Gold::PopCount() {
    auto* e = engine::Engine::Current();
    return e ? e->Get<FoundationState>().popCount : 0;
}

// The engine must be running here, since the pointer is used unchecked, whereas PopCount answers 0
// without one. With a count of 1, a delta of -2 would give -1, so the count becomes 0 and a
// warning is logged.
void Gold::ChangePopCount(int delta) {
    int& count = engine::Engine::Current()->Get<FoundationState>().popCount;
    // A close without its open (a page that does not count opening a store that does)
    // would leave the count negative and the board accepting taps behind the next pop.
    if (count + delta < 0) {
        engine::LogLine(engine::LogLevel::Warning) << "pop count would fall to " << count + delta << "; kept at 0";
        count = 0;
        return;
    }
    count += delta;
}

void Gold::SetPopCount(int count) { engine::Engine::Current()->Get<FoundationState>().popCount = std::max(count, 0); }

float Gold::ReadBalance() { return GamePrefs::GetNumberText(RecorderKey::Gold); }

void Gold::WriteBalance(float balance) { GamePrefs::SetString(RecorderKey::Gold, Conversion::StoreText(balance)); }

std::string Gold::LabelText(float balance, LabelForm form) {
    std::string text = Conversion::StringUnit(balance);
    return form == LabelForm::Dollar ? "$" + text : text;
}

void Gold::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    // Every load of the main scene starts with no pop open.
    SetPopCount(0);
}

void Gold::Start() { UpdateGold(); }

// Listeners come from other components, so they are dropped here and this object calls none of
// them after its teardown.
void Gold::OnDestroy() {
    labels_.DisconnectAll();
    refreshed_.DisconnectAll();
    pulseEnded_.DisconnectAll();
}

// With 500 stored and awards of 200 and 300 waiting, the balance becomes 1000 and both award keys
// become 0. The balance is written even when no award waits, which puts the default into the store
// for a player who had none.
void Gold::UpdateGold() {
    float balance = ReadBalance();
    // The two awards add up when both wait; each is cleared once paid, so a second start adds nothing.
    for (const engine::FloatKey& key : {RecorderKey::BossChallengeAward, RecorderKey::BossChallengeRankAward}) {
        // An absent key is skipped, so its declared default is not paid out as an award.
        if (!GamePrefs::HasKey(key)) continue;
        const float award = GamePrefs::GetFloat(key);
        if (award == 0.0f) continue;
        balance += award;
        GamePrefs::SetFloat(key, 0.0f);
    }
    WriteBalance(balance);
    // The floor is applied after the awards, so a debt is settled from them first: -300 with an
    // award of 500 leaves 200, while -300 with 200 gives -100 and ends at 0.
    if (balance < 0.0f) {
        balance = 0.0f;
        WriteBalance(0.0f);
    }
    RefreshLabels(balance);
}

// The buff value is a percentage: a credit of 200 with a bonus of 25 adds 200 * 1.25 = 250.
void Gold::GetGold(float number) {
    const float bonus = SelectBuffPop::GetBuffValue(SelectBuffPop::kGoldIncome);
    const float balance = ReadBalance() + number * (1.0f + bonus / 100.0f);
    RefreshLabels(balance);
    WriteBalance(balance);
    // Emitted after the write, so a listener that calls ReadBalance gets the new amount and not
    // the old one.
    refreshed_.Emit();
}

void Gold::SetBalance(float balance) {
    RefreshLabels(balance);
    WriteBalance(balance);
    refreshed_.Emit();
}

// This credit reports through pulseEnded_ instead of refreshed_, so its listeners run about a
// second later, once the label has shrunk back. The balance itself is already stored before the
// sound and the animation begin.
void Gold::GetGoldEffect(float number) {
    const float bonus = SelectBuffPop::GetBuffValue(SelectBuffPop::kGoldIncome);
    const float balance = ReadBalance() + number * (1.0f + bonus / 100.0f);
    RefreshLabels(balance);
    WriteBalance(balance);
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("getSunFlowerCoin");
    // Two objects pulse but just the label's call asks for a notification, so one credit does not
    // signal its end twice.
    Pulse(coinImage.Get(), coinBase_, false);
    Pulse(topLabel.Get(), topBase_, true);
}

// The discount is a percentage: a price of 500 at a discount of 20 charges (100 - 20) * 500 / 100
// = 400. The spending total grows by that charge and not by the undiscounted price.
void Gold::UseGold(float number) {
    const float discount = GamePrefs::GetFloat(RecorderKey::rankAddition_DISCOUNT);
    const float charge = (100.0f - discount) * number / 100.0f;
    const float balance = ReadBalance() - charge;
    // While the component exists, its own field is the running total and the store receives a
    // copy. Adding to the stored text alone would be lost at the next charge, which writes the
    // field again.
    if (auto* data = DataManager::Instance()) {
        data->GlodCost += charge;
        GamePrefs::SetString(RecorderKey::GlodCost, Conversion::GeneralText(data->GlodCost));
        data->RaiseCountersChanged();
    } else {
        // Without the counters' component the total still grows in the store.
        const float total = GamePrefs::GetNumberText(RecorderKey::GlodCost) + charge;
        GamePrefs::SetString(RecorderKey::GlodCost, Conversion::GeneralText(total));
    }
    RefreshLabels(balance);
    WriteBalance(balance);
    refreshed_.Emit();
}

engine::Subscription Gold::AddLabel(LabelForm form, std::function<void(const std::string&)> show) {
    // The first call has to come before the connection below, because show is moved into the
    // listener there.
    show(LabelText(ReadBalance(), form));
    return labels_.Connect([form, show = std::move(show)](const std::string& dollar, const std::string& plain) {
        show(form == LabelForm::Dollar ? dollar : plain);
    });
}

void Gold::RefreshLabels(float balance) {
    // Without listeners the two strings are not formatted at all.
    if (!labels_.HasListeners()) return;
    labels_.Emit(LabelText(balance, LabelForm::Dollar), LabelText(balance, LabelForm::Plain));
}

// A missing target still signals the end at once, so listeners waiting for it are not left
// hanging. The resting size is taken at the first pulse and kept in base until a setter assigns a
// new target and resets it.
void Gold::Pulse(engine::GameObject* target, std::optional<glm::vec3>& base, bool notifyAtEnd) {
    if (!target) {
        if (notifyAtEnd) pulseEnded_.Emit();
        return;
    }
    engine::Transform* t = target->GetTransform();
    // A pulse starts from the resting size even when credits come faster than pulses end,
    // so the icon never stays enlarged.
    if (!base) base = t->GetLocalScale();
    // The running tween has to go before the scale is reset, or it would keep writing its own
    // sizes over the new pulse.
    engine::Tweens::Kill(t);
    t->SetLocalScale(*base);
    // Two yoyo loops give one trip out and one back: a resting scale of 1 reaches 1.2 after 0.5 s
    // and is 1 again after 1 s.
    auto& tween = engine::Tweens::DoScale(t, *base * 1.2f, kPulseSeconds).SetLoops(2, engine::LoopType::Yoyo);
    if (notifyAtEnd) {
        // The tween may outlive this component, so the callback holds a handle and tests it
        // instead of capturing this.
        engine::Handle<Gold> self(this);
        tween.OnComplete([self] {
            if (self) self->pulseEnded_.Emit();
        });
    }
}

void Gold::Describe(nlohmann::json& out) const {
    out["gold"] = {{"balance", ReadBalance()}, {"popCount", PopCount()}};
}

}  // namespace bulwark
