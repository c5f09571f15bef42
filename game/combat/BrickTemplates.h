#pragma once
#include <map>
#include <string>

namespace engine {
class Templates;
}

namespace bulwark {

/// The templates of the brick side of the field: the numbered bricks (the pool "Brick" of
/// normal ones, and the star, big and tall templates), their hit flash and effects, the
/// physics balls of every fort level (pools "ball1" to "ball50"), the gold streak (pool
/// "Line") and its glow, and the two holiday formations.
struct BrickTemplates {
    BrickTemplates() = delete;

    static constexpr const char* kStar = "Bricks/Brick_star";
    static constexpr const char* kBig = "Bricks/Brick_big";
    static constexpr const char* kHigh = "Bricks/Brick_high";
    static constexpr const char* kShadow = "Bricks/BrickShadow";
    static constexpr const char* kHolidayShadow = "Bricks/HolidayShadow";
    static constexpr const char* kGoldShadow = "Effects/GoldShadow";
    static constexpr const char* kQingzhu = "GuoQing/qingzhu";
    static constexpr const char* kKuaile = "GuoQing/kuaile";
    /// Side of a holiday brick, and the spacing of the formations' grid.
    static constexpr float kHolidayBrickSize = 2.2f;
    static constexpr float kHolidaySpacing = 2.6f;

    /// Registers every template and defines the pools built from them.
    static void Register(engine::Templates& templates);
    /// The brick templates by template name, as the generator looks them up.
    [[nodiscard]] static std::map<std::string, std::string> BrickDic();
};

}  // namespace bulwark
