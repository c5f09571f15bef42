#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

namespace bulwark {

/// Slides the camera along the scene's depth while a finger is held: the further the finger
/// is above (below) the point it pressed, the faster the camera goes back (forward), between
/// `cameraStartPos` and `cameraEndPos`; past a bound it is eased back inside. Presses are
/// not filtered, so in a scene with draggable forts it stays off.
class ScrollView3D : public engine::Behaviour {
public:
    static constexpr float kDepthRange = 39.0f;

    /// The scene's scroller, or null when there is none (or it is off).
    [[nodiscard]] static ScrollView3D* Instance();

    engine::Handle<engine::GameObject> cameraTrans;
    glm::vec3 mouseStart{0.0f};
    glm::vec3 cameraStartPos{0.0f};
    glm::vec3 cameraEndPos{0.0f, 0.0f, kDepthRange};

    void Awake() override;
    void OnEnable() override;

    /// Puts the camera back at its start place.
    void ResetCamera();
    /// Sets the near bound to `start` and the far one `kDepthRange` deeper.
    void SetBounds(const glm::vec3& start);
    /// One frame of the held finger at pointer height `pointerY` (pixels, y up).
    void MoveStep(float pointerY);

private:
    engine::Routine Watch();
    engine::Routine Move();
    engine::RoutineHandle move_;
};

}  // namespace bulwark
