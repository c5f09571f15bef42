#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <string>

namespace bulwark {

class Plantform3D;

/// The one way a fort comes onto the board: copies a template onto a slot, keeps the slot
/// busy while the fort plays its come-out, and frees it when that ends. Also cancels a drag
/// in progress before a pop or a hint takes over the screen.
class FortGenerate3D : public engine::Behaviour {
public:
    /// The scene's spawner; null outside the main scene.
    [[nodiscard]] static FortGenerate3D* Instance();

    engine::Handle<Plantform3D> plantform3D;  ///< taken before the first frame
    float spaceSize = 1.0f;
    float plantformSize = 1.0f;  ///< local scale of a fort after a move or swap

    void Awake() override;
    void Start() override;

    /// Creates a fort from `fortTemplate` on slot `index` (whatever stands there is only
    /// dropped from the board's arrays); the slot is busy until the come-out ends. Null when
    /// the slot or the template does not exist.
    engine::GameObject* GenerateFort(int index, const std::string& fortTemplate);
    /// The same on the lowest empty slot (a locked base included); null when none is empty.
    engine::GameObject* GenerateFort(const std::string& fortTemplate);
    /// Snaps back every fort that is being dragged and hides the same-level highlights.
    void ResetDragFort();
    /// The level-up effect at `position` under `parent`, gone after 2 s.
    void MergeEffect(const glm::vec3& position, engine::Transform* parent);

private:
    [[nodiscard]] Plantform3D* Board() const;
};

}  // namespace bulwark
