#pragma once
#include <string>
#include <vector>

namespace engine {
class Templates;
}

namespace bulwark {

/// The templates of the field: the seven normal zombie kinds (pools "Zombie1" to "Zombie7"),
/// the elites and the boss, the health bar, the death and hit effects, and the projectiles.
/// Pool names double as template paths.
struct CombatTemplates {
    CombatTemplates() = delete;

    static constexpr const char* kFireLinePool = "FireLine";
    static constexpr const char* kBombPool = "BezierBomb";
    static constexpr const char* kLaserBeam = "Bullets/LaserBeam";

    /// Registers every template with `templates` and defines the pools built from them.
    static void Register(engine::Templates& templates);
    /// Pool names of the normal kinds, in order of appearance.
    [[nodiscard]] static std::vector<std::string> ZombieNames();
    [[nodiscard]] static std::vector<std::string> EliteNames();
    [[nodiscard]] static std::vector<std::string> BossNames();
};

}  // namespace bulwark
