#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/combat/Bezier.h"

#include <glm/vec3.hpp>

namespace engine {
class Collider;
}

namespace bulwark {

class SunFlower;

/// One coin the sunflower threw. It grows in (0.5 s, real time) and flies its arc in 1 s of
/// game time, spinning; where it lands it becomes the pile, or, when a pile lies there, adds
/// its value to it (the pile shakes) and goes. A press on the pile collects it: at least ten
/// coins since the last collection give a one-in-five chance of the random-coin offer;
/// otherwise, or when the offer closes, the pile flies to the quick-buy button and the
/// coin-fly effect pays its total (times the offer's multiplier).
///
/// A coin ends quietly when what it works with is gone: without its sunflower it lands as a
/// plain pile, a pile collected once is not collected again, and a pile destroyed during its
/// flight (the scene ends) pays nothing.
class SunFlowerCoin : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void Describe(nlohmann::json& out) const override;

    /// Starts the flight of a coin worth `_num` from `start` to `end`.
    void Init(float value, const glm::vec3& start, const glm::vec3& end);
    /// Adds `value` to the pile's total and shows it.
    void SetCoinNum(float value);
    /// Collects the pile with the multiplier `times`; once per coin.
    void Close(int times);
    /// A press on the pile (what `OnPointerDown` does).
    void Collect();

    [[nodiscard]] bool IsCollecting() const noexcept { return collecting_; }

    float _num = 0.0f;  ///< this coin's own value
    float num = 0.0f;   ///< the pile's total
    Bezier bezier;
    float startTime = 0.0f;
    bool canStart = false;
    glm::vec3 buyBtnPos{0.0f};  ///< the quick-buy button, copied at the throw
    engine::Handle<SunFlower> owner;
    engine::Handle<engine::Collider> collider;

private:
    void Land();
    void Pay(int times);
    void SetColliderEnabled(bool on);

    bool collecting_ = false;  ///< pressed: the offer is open or the coin flies home
    bool closed_ = false;      ///< `Close` ran
};

}  // namespace bulwark
