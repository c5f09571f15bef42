/*
 * Sells one fort of a fixed level from a shop row. The refusals come first and return before
 * anything changes; then the fort is spawned, the price charged, the label and buttons refreshed
 * and the board saved. The save comes after the spawn so that it can include the new fort.
 */
#include "game/board/VipPurchase.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortManager3D.h"
#include "game/board/Plantform3D.h"
#include "game/board/ShopManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TipPop.h"

namespace bulwark {

void VipPurchase::OnPurchaseBtn() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop || FortLevel < 1 || FortLevel >= static_cast<int>(shop->fortCurPrice.size())) return;
    Plantform3D* board = Plantform3D::Instance();
    if (board && board->CheckFullFort()) {
        if (auto* tips = TipPop::Instance()) tips->ShowFull();
        return;
    }
    // Levels count from 1 and the lists from 0: level 3 uses entry 2 of both the prices and the
    // forts.
    const int index = FortLevel - 1;
    const float price = shop->fortCurPrice[static_cast<std::size_t>(index)];
    // Charging never refuses, so the balance is tested here.
    if (Gold::ReadBalance() < price) return;
    if (const FortManager3D* holder = FortManager3D::Instance(); holder && FortLevel <= holder->FortCount())
        if (FortGenerate3D* spawner = FortGenerate3D::Instance())
            spawner->GenerateFort(holder->forts[static_cast<std::size_t>(index)]);
    // The charge returns the row's next price, which the label shows from now on.
    const float next = shop->ChargeRowPurchase(index, price);
    if (engine::Transform* label = GetTransform()->Find("button/price"))
        if (auto* text = label->GetGameObject()->GetComponent<engine::Text>()) text->text = "$" + Conversion::StringUnit(next);
    shop->CheckBtn();
    if (board) board->SaveFort();
    const int m = ShopManager::MaxFortLevel();
    // With a top level of 20, levels 11 to 14 count; with a top level of 6 or less, none does.
    if (FortLevel >= 1 && FortLevel < m - 5 && FortLevel > m - 10)
        GamePrefs::SetInt(RecorderKey::FortLevelUp, GamePrefs::GetInt(RecorderKey::FortLevelUp) + 1);
}

}  // namespace bulwark
