#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace bulwark {

/// What a fort shop row offers (the numbers are fixed: saves and tables use them).
enum class FortBuyType {
    Invalid = 1,  ///< figures and a lock button, no action (the highest owned levels)
    Diamond = 2,  ///< bought for the level's diamond price
    Coin = 3,     ///< bought for gold
    AD = 4,       ///< four forts for a rewarded video
    Locked = 5,   ///< not reached yet: lock picture, "???" figures
};

/// The name of a row kind ("Coin", "Locked", ...), as `print object ShopManager` shows it.
[[nodiscard]] const char* FortBuyTypeName(FortBuyType type) noexcept;

/// One row of the fort shop page: buys its level with gold, with diamonds, or four at once
/// for a rewarded video. Every purchase places its forts on the first free slots; a full
/// board shows "FortFull" and charges nothing. Which of the buttons is live is the page's
/// choice (`ShopManager`); a tap that still reaches a button that should not act re-tests
/// the balance and buys nothing.
class FortPurchase : public engine::Behaviour {
public:
    int FortLevel = 1;                      ///< the row's fort level, 1..50
    engine::Handle<engine::Text> rateTxt;   ///< the rate figure
    engine::Handle<engine::Text> atkTxt;    ///< the attack figure
    engine::Handle<engine::Image> fortBG;   ///< the row's background

    /// The gold button: 0.2 s (real time) apart for all rows, gold at least the price; every
    /// tenth counted purchase opens the level-up offer instead of buying.
    void OnPurchaseBtn();
    /// The level-up offer accepted: a fort one level higher for this row's current price.
    void GenerateFort();
    /// The level-up offer declined: this row's level as an ordinary gold purchase.
    void GenerateFortNormal();
    /// The diamond button: this level for its diamond price (no sound, no purchase counter).
    void OnStarBtn();
    /// The free button: a rewarded video (placement -1), then four forts of this level.
    void OnFreeBtn();

    /// Places one fort of `placeLevel` for `price` gold and records the purchase of this
    /// row's level, when the board has a free slot and the gold is at least `price`;
    /// otherwise "FortFull" or the short-gold sound, and nothing is charged. True when bought.
    bool BuyFor(int placeLevel, float price);

private:
    [[nodiscard]] bool BoardFull(bool flashAlarm = false) const;
};

}  // namespace bulwark
