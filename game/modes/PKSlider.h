#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <utility>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace bulwark {

/// The battle's bars: the two side bars that show how far the nearest brick is from each end,
/// and the power bars (only the player's is charged, by taps) that drain by themselves.
class PKSlider : public engine::Behaviour {
public:
    static constexpr float kFieldLength = 40.5f;  ///< a distance that fills a side bar
    static constexpr float kDrain = 1.0f / 60.0f;  ///< taken off each 0.05 s

    [[nodiscard]] static PKSlider* Instance();

    engine::Handle<engine::Image> top;   ///< the opponent's side bar
    engine::Handle<engine::Image> down;  ///< the player's side bar
    engine::Handle<engine::GameObject> topPos;   ///< the opponent's end (lower z)
    engine::Handle<engine::GameObject> downPos;  ///< the player's end (higher z)
    engine::Handle<engine::Image> topBowImage;
    engine::Handle<engine::Image> downBowImage;
    float topBowFloat = 0.0f;
    float downBowFloat = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

    void StopUpdate();
    [[nodiscard]] bool IsUpdating() const { return sides_.IsRunning(); }
    void BowGettingColor();
    void BowLosingColor();
    /// The distances of the nearest brick from the opponent's and from the player's end
    /// (40.5 each with no brick).
    [[nodiscard]] std::pair<float, float> GetEndDistance() const;
    /// One step of the power bars (fill, then drain).
    void DrainStep();

private:
    engine::Routine Sides();
    engine::Routine Bows();
    engine::RoutineHandle sides_;
    engine::RoutineHandle bows_;
};

}  // namespace bulwark
