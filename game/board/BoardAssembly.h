#pragma once
#include <functional>

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace bulwark {

class FortLevelUp;
class TrashPop;
struct SceneContext;

// The board's assembly unit: its objects of the main scene. The scenes list the steps
// (game/scenes/Scenes.cpp); each creates its objects in a fixed order.

/// "FortManager3D" (the fort templates), "FortGenerate3D", "Plantform3D" with "plantform0"..
/// "plantform14" (each with "targetLight" and "doubleEffect"), "floor", "Canvas/FortLvPanel"
/// (label and unlock-button templates), the markers "Click"/"Click1" and "ShootShop3D", which
/// it leaves in `context.shop`. After the foundation: the board reads the fort tables.
void AssembleBoard(SceneContext& context);

/// The quick buy's parts around `context.shop`: its children "tank" and "buy", the buttons
/// "ShootShopBuy_Button" (with "BuyBtn", "tank", the price "curPrice", "BuyBtnText") and
/// "ShootShopShop_Button" (with "ShopText"), facing `context.camera`, and the shop page
/// "Canvas/shop", which it leaves in `context.shopPage`.
void AssembleQuickBuy(SceneContext& context);

/// The level-up offer "Canvas/FortLevelUp" with its pop "fortLevelUpPop", the shop-change
/// object "Canvas/ShopChange", and hands the rewards' `context.freeCoinPop` to the quick buy.
void AssembleLevelUpOffer(SceneContext& context);

/// The sell pop "Canvas/trashcanPop" (switched off).
TrashPop* AssembleSellPop(SceneContext& context);
/// The fort shop page "Canvas/shop" (switched off): its title, the fort rows' scroll list
/// "fortView", whose content the shop manager fills, and the way back calling `onBack`.
engine::GameObject* AssembleShopPage(SceneContext& context, const engine::Object& owner, std::function<void()> onBack);
/// The level-up offer "Canvas/FortLevelUp" with its pop "fortLevelUpPop" (switched off).
FortLevelUp* AssembleLevelUpPop(SceneContext& context);

}  // namespace bulwark
