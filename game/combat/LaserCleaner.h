#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class LineRenderer;
}

namespace bulwark {

/// The lightning skill: a bar of electric lines that sweeps from its rest line out to the far
/// end of the field (z = -100) and back. Every zombie it passes on the way out is struck:
/// normal zombies and elites die at once with their full reward, a boss loses its lightning
/// share once per sweep. The waves pause while it sweeps and come back after it. The same
/// component clears the field without reward when the barrier falls.
class LaserCleaner : public engine::Behaviour {
public:
    /// One electric line: its two end points follow the two anchors.
    struct Line {
        engine::Handle<engine::GameObject> start;
        engine::Handle<engine::GameObject> end;
        engine::Handle<engine::LineRenderer> renderer;  ///< draws the line (may be absent)
        glm::vec3 p0{0.0f}, p1{0.0f};  ///< the line's end points this frame
        bool shown = true;             ///< hidden lines have scale zero
    };

    /// The scene's cleaner; null outside the main scene.
    [[nodiscard]] static LaserCleaner* Instance();

    float width = 0.5f;                      ///< every line's width
    std::string electrified = "lightningSweep";  ///< the sweep sound
    float duration = 1.5f;                   ///< seconds of each leg
    engine::Ease ease = engine::Ease::InOutSine;
    std::vector<Line> trail;                 ///< the electric lines, at least four
    bool electBtnInteractable = true;        ///< the side menu's lightning button may be pressed
    glm::vec3 pos{0.0f};                     ///< the rest local position, taken at creation
    bool clearZombie = false;                ///< the outward leg runs: zombies passed are struck
    bool inClear = false;                    ///< a sweep is in progress
    bool OnceMoveComplete = true;            ///< the boss may still be struck in this sweep
    bool isBoss = false;                     ///< the boss was struck in this sweep

    void Awake() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// The lightning skill (its button has already spent a charge). A second call during a
    /// sweep only replays the sound.
    void StartClear();
    /// The barrier-failure clear: forts stop aiming, waves stop, every enemy leaves without
    /// reward, then the wave generator's failure handling (lose pop, waves 3 s later).
    void ClearAllEnemy();
    /// Gives every line the width `width`.
    void SetRenderWidth();

private:
    enum class Leg { None, Out, Back };
    void FollowAnchors();
    void StrikePassed();
    void ShowLines(bool all);
    void EndSweep();
    static void StopForts();

    Leg leg_ = Leg::None;
    float legTime_ = 0.0f;
    glm::vec3 legFrom_{0.0f};
};

}  // namespace bulwark
