#pragma once
#include <string>

namespace engine {
class Templates;
}

namespace bulwark {

/// The fort shop's templates: the row "UI/Shop/FortItem" (a `FortPurchase` with the named
/// children the page fills: "sprite", "name", "level", "RATE"/"rate"/"rateNum",
/// "ATK"/"atk"/"atkNum", "bg2", and the four buttons "CoinBtn", "DiamondBtn" (each with a
/// "price"), "AdBtn" and "lockBtn"), and one display model per fort level ("Models/Fort<L>":
/// the fort's model alone, no collider or weapon).
struct ShopTemplates {
    ShopTemplates() = delete;

    static constexpr float kRowWidth = 680.0f;   ///< reference pixels
    static constexpr float kRowHeight = 156.0f;  ///< reference pixels, the rows' pitch

    static void Register(engine::Templates& templates);
    /// The display model template of `level` (clamped to 1..50).
    [[nodiscard]] static std::string ModelOf(int level);
};

}  // namespace bulwark
