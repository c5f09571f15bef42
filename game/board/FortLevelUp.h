#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace bulwark {

class UIText;

/// The fort level-up offer: from time to time a purchase opens this pop instead, offering the
/// fort one level higher for the same gold. The buyer that opens it registers what accepting
/// and declining mean, and the price it asks (`SetPrice`). Accepting costs 5 diamonds or a
/// rewarded video (placement -2); the close button declines, which makes the ordinary
/// purchase.
///
/// The offer holds to what it showed: the level and price are taken when it opens, and both
/// buttons test the board and the gold before diamonds are charged or a video is asked for.
/// The registered actions test them again when they run, so a full board or short gold buys
/// and charges nothing ("FortFull", or the short-gold sound).
class FortLevelUp : public engine::Behaviour {
public:
    using Actions = std::vector<std::function<void()>>;
    static constexpr int kDiamondPrice = 5;

    /// The scene's offer; null outside the main scene.
    [[nodiscard]] static FortLevelUp* Instance();

    engine::Handle<engine::GameObject> fortLevelUpPop;  ///< the pop
    engine::Handle<engine::Image> curFort, nextFort;     ///< icons of the offered level and the one above
    engine::Handle<UIText> lastName, newName;            ///< their names
    engine::Handle<engine::Text> lastLevel, lastAtk, lastRate;  ///< "Lv.N", attack and rate of the offered level
    engine::Handle<engine::Text> newLevel, newAtk, newRate;     ///< the same for the level above
    int offeredLevel = 0;        ///< the level the pop opened with
    float offeredPrice = 0.0f;   ///< the gold its opener asks for it (see SetPrice)
    bool priceMustExceed = false;  ///< the quick buy's rule: gold strictly above the price
    Actions AdFinish;       ///< accept action of a shop row
    Actions AdFinishQuick;  ///< accept action of a quick buy
    Actions AdBack;         ///< decline action of a shop row
    Actions AdBackQuick;    ///< decline action of a quick buy

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// Clears the four action lists and the price, fills the pop for `level` (clamped to
    /// 1..49), shows it and pauses the game. Callers register their actions and price right after.
    void OpenPop(int level);
    /// The gold the opener charges on either answer; without it only the board is tested.
    void SetPrice(float price, bool mustExceed);
    /// The close button: hides the pop, runs the decline actions and resumes the game.
    void ClosePop();
    /// Runs the accept actions, hides the pop, closes the shop page and resumes the game
    /// (what the diamond and video buttons do once they are paid).
    void Accept();
    /// The diamond button: with a full board or short gold nothing happens but the toast or
    /// sound; with fewer than 5 diamonds the "NoDiamond" toast and the pop stays; otherwise 5
    /// diamonds are charged and the offer is accepted. `level` is not used.
    void OnDiamondBtn(int level);
    /// The video button: after the same board and gold test, a rewarded video (placement -2);
    /// watched, the offer is accepted. The game runs again on either answer (after a failed
    /// video the pop stays open). `level` is not used.
    void OnAdBtn(int level);
    /// True while the pop is open.
    [[nodiscard]] bool IsOpen() const;
    /// Whether a fort can be bought now: a free slot and enough gold for the offered price.
    /// Refused, it shows "FortFull" or plays the short-gold sound.
    [[nodiscard]] bool CanBuy() const;

    /// The shared test of a purchase about to be made: false, with "FortFull" (toast) when the
    /// board is full or the short-gold sound when `gold` does not cover `price`.
    [[nodiscard]] static bool TestPurchase(float price, bool mustExceed);

private:
    static void Run(Actions& actions);
    void Fill(int level);
};

}  // namespace bulwark
