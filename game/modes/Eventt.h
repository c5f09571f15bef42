#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Spline.h"

#include <glm/vec3.hpp>

#include <vector>

namespace bulwark {

/// The UFO of the main scene: it crosses the sky on a spline now and then (the first pass
/// 50 s after it wakes, once the pepper-bomb hint is done; the next 90 s after a pass ends, or
/// 140 s after its offer pop closes), and a tap during a pass opens its offer pop. The first
/// time it is seen a finger hint pauses the game on it; that guided tap offers free crates.
/// Its timers run in game time and are cancelled when it is deactivated.
class Eventt : public engine::Behaviour {
public:
    static constexpr float kFirstPassSeconds = 50.0f;
    static constexpr float kRetrySeconds = 10.0f;
    static constexpr float kAfterPassSeconds = 90.0f;
    static constexpr float kAfterPopSeconds = 140.0f;
    static constexpr float kHintDelaySeconds = 2.4f;

    [[nodiscard]] static Eventt* Instance();

    engine::Spline spline;       ///< the flight path
    float splineSpeed = 1.0f;    ///< path parameter per second of game time
    engine::Handle<engine::GameObject> eventPop;
    glm::vec3 startPos{0.0f};
    float passedTime = 0.0f;
    double preTime = 0.0;
    float clampedParam = 0.0f;
    bool rewardGot = false;
    bool ufoOpening = false;
    bool inCamera = false;
    glm::vec3 initPos{0.0f};
    std::vector<glm::vec3> pathPos, path2Pos;
    std::vector<glm::vec3> path, path2;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;
    void Describe(nlohmann::json& out) const override;

    void StartSplineMove();
    void DelayMove();
    void CheckUFOGuide();
    /// True while the saucer is inside the screen and no interface lies over it.
    [[nodiscard]] bool TappableOnScreen() const;
    void PopUFOGuide();
    void InitSpline();
    /// The tap on the UFO.
    void OnUfoTapped();
    [[nodiscard]] bool Flying() const;

    // Developer hooks.
    void TestEvntPop();
    void TestGudie();
    void TestSplineMove();
    /// The path flight (nothing in the game starts it).
    void StartMove();

private:
    engine::Routine SplineMove();
    engine::Routine EventMove();
    void BeginPass();
    void ResetPath();
    void ShowPop(int type, bool guided);

    engine::RoutineHandle pass_;
};

}  // namespace bulwark
