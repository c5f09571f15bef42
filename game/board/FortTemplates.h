#pragma once
#include "game/board/FortTemplateData.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Templates;
}

namespace bulwark {

/// The fifty fort templates, registered by resource path "Forts/Fort1" to "Forts/Fort50".
/// A template builds a root "Fort<level>" with `TankMerge3D`, `TankController` and a sphere
/// collider (the touch target), a model child "RealTank" with the weapon `ShootBall3D` and
/// `TankAnimation`, and a child "lvAnchor" that places the level label.
class FortTemplates {
public:
    /// Registers every fort template with `templates`.
    static void Register(engine::Templates& templates);
    /// The template path of `level` ("Forts/Fort7").
    [[nodiscard]] static std::string PathOf(int level);
    /// What the weapon of the template at `path` is set to; nullopt for a path that is not a fort template.
    [[nodiscard]] static std::optional<FortTemplateData> WeaponOf(std::string_view path);
    /// The level of the template at `path`, 0 when it is not a fort template.
    [[nodiscard]] static int LevelOf(std::string_view path);
};

}  // namespace bulwark
