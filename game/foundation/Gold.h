#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bulwark {

/// The gold balance of the main scene and the count of open counting pops.
///
/// The balance lives only in the preferences store ("Gold", the "##" text of a 32-bit float,
/// "1000" when absent): every operation reads it, computes in single precision, writes it
/// back and refreshes every gold label. Charges never refuse; callers test affordability
/// against the undiscounted price first.
class Gold : public engine::Behaviour {
public:
    /// How a label shows the balance.
    enum class LabelForm {
        Dollar,  ///< "$" + the money form ("$1,000")
        Plain,   ///< the money form alone ("1,000")
    };

    /// The main scene's gold, or null outside it.
    [[nodiscard]] static Gold* Instance();

    // Open counting pops, for the whole process; input handlers ignore taps while it is above 0.
    [[nodiscard]] static int PopCount();
    /// Adds `delta`; a count that would go below 0 stays at 0 with a log line.
    static void ChangePopCount(int delta);
    static void SetPopCount(int count);

    /// The stored balance: "Gold" parsed, 1000 when absent, 0 (logged) when not a number.
    [[nodiscard]] static float ReadBalance();
    /// Stores `balance` in its save form ("0" for a value that rounds to zero).
    static void WriteBalance(float balance);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// The balance and the count of open counting pops.
    void Describe(nlohmann::json& out) const override;

    /// Start-up: pays the pending boss and promotion awards, stores the balance (a negative
    /// one becomes 0) and refreshes the labels.
    void UpdateGold();
    /// Credits `number` gold increased by the gold-income buff.
    void GetGold(float number);
    /// The same credit with the coin sound and a pulse of the coin icon and the top-bar label;
    /// the pulse-end listeners run when the label's pulse ends.
    void GetGoldEffect(float number);
    /// Sets the balance to `balance` outright (developer panels) and refreshes every label.
    void SetBalance(float balance);
    /// Charges `number` less the promotion discount and counts the charge in "GlodCost";
    /// the balance may go negative.
    void UseGold(float number);
    /// Seconds of one half of a pulse (it grows to 1.2 times and comes back).
    static constexpr float kPulseSeconds = 0.5f;
    /// Always true (the quick buy's refresh request after a pulse).
    [[nodiscard]] bool HasClick() const noexcept { return true; }

    /// Shows the balance through `show` at every refresh, and at once, until the returned
    /// subscription ends (the label's behaviour keeps it).
    [[nodiscard]] engine::Subscription AddLabel(LabelForm form, std::function<void(const std::string&)> show);
    /// Runs `fn` after every credit and charge (the quick-buy buttons re-test their price).
    [[nodiscard]] engine::Subscription AddRefreshListener(std::function<void()> fn) {
        return refreshed_.Connect(std::move(fn));
    }
    /// Runs `fn` once each time a `GetGoldEffect` pulse of the top-bar label ends.
    [[nodiscard]] engine::Subscription AddPulseEndListener(std::function<void()> fn) {
        return pulseEnded_.Connect(std::move(fn));
    }

    /// The icon and the top-bar label that pulse on `GetGoldEffect` (either may be unset).
    void SetCoinImage(engine::Transform* icon) {
        coinImage = engine::Handle<engine::GameObject>(icon ? icon->GetGameObject() : nullptr);
        coinBase_.reset();
    }
    void SetTopLabel(engine::Transform* label) {
        topLabel = engine::Handle<engine::GameObject>(label ? label->GetGameObject() : nullptr);
        topBase_.reset();
    }

    /// The text every label shows now ("$" + form for Dollar labels).
    [[nodiscard]] static std::string LabelText(float balance, LabelForm form);

private:
    void RefreshLabels(float balance);
    void Pulse(engine::GameObject* target, std::optional<glm::vec3>& base, bool notifyAtEnd);

    engine::Handle<engine::GameObject> coinImage;
    engine::Handle<engine::GameObject> topLabel;
    std::optional<glm::vec3> coinBase_;
    std::optional<glm::vec3> topBase_;
    engine::Signal<const std::string&, const std::string&> labels_;  ///< the balance in the Dollar and the Plain form
    engine::Signal<> refreshed_;
    engine::Signal<> pulseEnded_;
};

}  // namespace bulwark
