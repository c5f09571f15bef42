#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace bulwark {

/// Holds the fort template of every level (entry L - 1 is level L's template path) and the
/// base attack and fire interval of each level's weapon, read when the holder is created.
class FortManager3D : public engine::Behaviour {
public:
    /// The scene's holder; null outside the main scene.
    [[nodiscard]] static FortManager3D* Instance();

    std::vector<std::string> forts;   ///< template paths, index = level - 1
    std::vector<float> fortBaseAtk;   ///< each template weapon's attack
    std::vector<float> fortBaseRate;  ///< each template weapon's fire interval

    void Awake() override;
    /// Fills the base arrays from the templates' weapons (0 for a template without one).
    void InitFortBaseAtk();

    /// The number of templates, which is also the top level.
    [[nodiscard]] int FortCount() const noexcept { return static_cast<int>(forts.size()); }
    /// The template of `level`, or null when there is none.
    [[nodiscard]] const std::string* TemplateOf(int level) const;
};

}  // namespace bulwark
