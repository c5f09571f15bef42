#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bulwark {

/// The next-league pop and its two confirmations (the same component on three panels). When
/// the next-league pop shows, it fills itself: the board's power and the next league's (green
/// when the board is strong enough, else red), the challenge button only while the bar is full
/// (not interactive at the top league), the downgrade button only above league 0, and the
/// promotion bonuses won so far.
class SuggestPop : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> GO;   ///< the panel that scales
    engine::Handle<engine::Text> curPower;   ///< the board's power
    engine::Handle<engine::Text> nextPower;  ///< the next league's power
    engine::Handle<engine::GameObject> sureBtn;  ///< the challenge button
    engine::Handle<engine::GameObject> downBtn;  ///< the downgrade button
    engine::Handle<engine::Text> atkText, saleText;  ///< "+" bonus "%"
    bool fills = false;  ///< the next-league pop (the confirmations only scale in)

    static constexpr glm::vec4 kStrongColor{0.447f, 0.918f, 0.459f, 1.0f};
    static constexpr glm::vec4 kWeakColor{0.718f, 0.2f, 0.122f, 1.0f};

    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

    /// Fills the pop from the progress component and the store.
    void Fill();
    void OnBackBtn();
    void OnUpgradeSureBtn();
    void OnUpgradeCancleBtn();
    /// The downgrade's confirmation: one video, the downgrade on a watched one.
    void OnDowngradeSureBtn();
    void OnDowngradeCancleBtn();
};

/// The downgrade hint's pointer: from `start` to `end` in 0.8 s fading to 0.3, back to the
/// start in white, 0.8 s of rest, for ever (real time).
class DowngradeTip : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> start, end;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Cycle();
};

}  // namespace bulwark
