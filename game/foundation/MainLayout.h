#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string_view>

namespace engine {
class RectTransform;
}

namespace bulwark {

/// Where one element of the main screen sits on the 750 x 1334 reference canvas: the point
/// of the canvas it hangs from (`anchor`, 0..1 from the bottom left), the point of the element
/// placed there (`pivot`), the offset from the anchor in reference pixels (y up) and the size.
struct UiPlace {
    std::string_view name;  ///< the element's object name
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    /// Anchors `rect` at the anchor point with this pivot, size and offset.
    void ApplyTo(engine::RectTransform& rect) const;
    /// The element's rectangle on the reference canvas as (left, bottom, right, top), y up.
    [[nodiscard]] glm::vec4 ReferenceRect() const;
};

/// The one table of the main screen's interface. The 3-D board fills the lower half of the
/// screen (the barrier line crosses it at about y 644 from the bottom, the quick-buy and shop
/// buttons stand at about y 245), the field the upper half; the interface keeps to the edges
/// and leaves the screen centre free, where the bomb hint and the flying saucer test for
/// interface under the pointer.
struct MainLayout {
    MainLayout() = delete;

    static constexpr glm::vec2 kReference{750.0f, 1334.0f};

    /// The gold balance in the gold pill: right of the coin, left of the "+".
    static constexpr UiPlace kGold{"curGoldTxt", {0.0f, 0.5f}, {0.0f, 0.5f}, {62.0f, 0.0f}, {116.0f, 52.0f}};
    /// The diamond balance in the diamond pill.
    static constexpr UiPlace kDiamond{"curDiamondTxt", {0.0f, 0.5f}, {0.0f, 0.5f}, {62.0f, 0.0f}, {62.0f, 52.0f}};
    /// The boss retry button, top right (its countdown hangs 78 below its centre).
    static constexpr UiPlace kChallengeButton{"challengeBtn", {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -110.0f}, {230.0f, 96.0f}};
    /// Room the retry button's countdown takes under the button.
    static constexpr float kChallengeCounterDrop = 60.0f;
    /// The pepper bomb button, at the right edge beside the field, above the barrier.
    static constexpr UiPlace kPepper{"Pepper", {1.0f, 0.5f}, {1.0f, 0.5f}, {-12.0f, 150.0f}, {124.0f, 124.0f}};
    /// The pepper upgrade button, right under the pepper button.
    static constexpr UiPlace kPepperUpgradeButton{"PepperUpBtn", {1.0f, 0.5f}, {1.0f, 0.5f}, {-12.0f, 40.0f}, {124.0f, 64.0f}};
    /// The manual aim area over the upper field, clear of the buttons above and to its right
    /// and of the screen centre.
    static constexpr UiPlace kAimArea{"TargetingSelf", {0.0f, 0.5f}, {0.0f, 0.0f}, {120.0f, 90.0f}, {474.0f, 260.0f}};
    /// The pepper upgrade page's panel, in the middle of the screen.
    static constexpr UiPlace kPepperPagePanel{"panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 60.0f}, {620.0f, 560.0f}};

    /// The kill counter, at the top in the middle under the progress bar's room, in the band of
    /// sky above the field (its frame grows rightwards with the digits, the skull on its left).
    static constexpr UiPlace kKillCounter{"ZombieDeadCountTips", {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -242.0f}, {0.0f, 100.0f}};

    /// The currency bar along the top left: the gold pill, then the diamond pill; each holds
    /// its icon, its balance and a "+" that opens the store.
    static constexpr UiPlace kGoldBar{"goldBar", {0.0f, 1.0f}, {0.0f, 1.0f}, {16.0f, -14.0f}, {236.0f, 64.0f}};
    static constexpr UiPlace kDiamondBar{"diamondBar", {0.0f, 1.0f}, {0.0f, 1.0f}, {260.0f, -14.0f}, {176.0f, 64.0f}};
    /// Where the progress bar and the league badge will stand: under the currency bar, left of
    /// the retry button. Nothing else goes there.
    static constexpr UiPlace kProgressRoom{"progressRoom", {0.0f, 1.0f}, {0.0f, 1.0f}, {80.0f, -92.0f}, {400.0f, 96.0f}};
    /// The level bar at the middle mark, in the right part of the progress room (the badge
    /// and its rank name take the left part); the caption stands over it, the main bar under it.
    static constexpr UiPlace kLevelBar{"levelBar", {0.0f, 1.0f}, {0.5f, 0.5f}, {330.0f, -142.0f}, {296.0f, 30.0f}};
    /// The re-challenge button, under the retry button's countdown at the right.
    static constexpr UiPlace kReChallengeButton{"BossReChallengeBtn", {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -276.0f}, {210.0f, 72.0f}};
    /// How far the left and right marks lie from the middle one: off the screen.
    static constexpr float kLevelBarTravel = 800.0f;
    /// The league badge and its rank name, at the left of the progress room.
    static constexpr UiPlace kLeagueBadge{"mainParent", {0.0f, 1.0f}, {0.5f, 0.5f}, {124.0f, -128.0f}, {64.0f, 64.0f}};
    static constexpr UiPlace kLeagueName{"mainName", {0.0f, 1.0f}, {0.5f, 0.5f}, {124.0f, -174.0f}, {100.0f, 24.0f}};
    /// The top row's buttons, top right: settings, player info, achievements, quit.
    static constexpr UiPlace kSettingBtn{"settingBtn", {1.0f, 1.0f}, {1.0f, 1.0f}, {-244.0f, -12.0f}, {68.0f, 68.0f}};
    static constexpr UiPlace kPlayerBtn{"playerBtn", {1.0f, 1.0f}, {1.0f, 1.0f}, {-168.0f, -12.0f}, {68.0f, 68.0f}};
    static constexpr UiPlace kAchieveBtn{"achieveBtn", {1.0f, 1.0f}, {1.0f, 1.0f}, {-92.0f, -12.0f}, {68.0f, 68.0f}};
    static constexpr UiPlace kQuitBtn{"quitBtn", {1.0f, 1.0f}, {1.0f, 1.0f}, {-16.0f, -12.0f}, {68.0f, 68.0f}};
    /// The developer test button (developer builds), at the left under the currency bar.
    static constexpr UiPlace kTestBtn{"testBtn", {0.0f, 1.0f}, {0.0f, 1.0f}, {16.0f, -96.0f}, {56.0f, 56.0f}};

    /// The battle entry, at the left edge between the side menu's strip and the barrier, with
    /// the achievement red dot at its top right.
    static constexpr UiPlace kBattleEntry{"battleBtn", {0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f, 32.0f}, {96.0f, 96.0f}};
    /// The invitation button, right of the battle entry.
    static constexpr UiPlace kInvitationButton{"gauntletBtn", {0.0f, 0.5f}, {0.0f, 0.5f}, {116.0f, 32.0f}, {96.0f, 96.0f}};

    /// The side menu: its panel hangs from this point (the menu slides its panel between
    /// x -451 and -300 from here); the strip a closed menu leaves on the screen holds the
    /// menu button, the lightning and the two boost entries in one column.
    static constexpr UiPlace kSideMenu{"menuHolder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 280.0f}, {0.0f, 0.0f}};
    static constexpr glm::vec2 kSideMenuPanelSize{360.0f, 400.0f};
    /// The column of the strip, from the panel's centre, and its buttons' size and spacing.
    static constexpr float kSideColumnX = 128.0f;
    static constexpr float kSideButton = 84.0f;
    static constexpr float kSideSpacing = 104.0f;
    /// The part of the screen a closed side menu covers, for the aim area to keep clear of.
    static constexpr UiPlace kSideStrip{"menuStrip", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 280.0f}, {104.0f, 400.0f}};

    /// The pops' panels, in the middle of the screen.
    static constexpr UiPlace kPlayerInfoPanel{"menu", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 30.0f}, {660.0f, 960.0f}};
    static constexpr UiPlace kAchievePanel{"achievementPop", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 860.0f}};
    static constexpr UiPlace kBoostPanel{"panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {600.0f, 560.0f}};
    /// The coin flight's burst, over the quick-buy button where a collected sunflower pile
    /// arrives; its coins fly to the gold label.
    static constexpr UiPlace kCoinFlight{"GetCoinPop", {0.5f, 0.5f}, {0.5f, 0.5f}, {-153.0f, -400.0f}, {0.0f, 0.0f}};
    /// The random-coin offer's panel, in the middle of the screen.
    static constexpr UiPlace kCoinOfferPanel{"panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {580.0f, 600.0f}};
    /// The height of the five-fold banner's band (it spans the screen's width) above the centre.
    static constexpr float kFiveFoldBannerY = 300.0f;

    /// The fort shop page (a full-screen pop): its title at the top, the two tab buttons under
    /// it (forts left, upgrades right), the one view area both tabs' scroll lists fill, and the
    /// way back at the bottom. Positions are from the screen centre.
    static constexpr UiPlace kShopTitle{"title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 560.0f}, {600.0f, 100.0f}};
    static constexpr UiPlace kShopFortTab{"fortBtn", {0.5f, 0.5f}, {0.5f, 0.5f}, {-160.0f, 455.0f}, {300.0f, 90.0f}};
    static constexpr UiPlace kShopOtherTab{"otherBtn", {0.5f, 0.5f}, {0.5f, 0.5f}, {160.0f, 455.0f}, {300.0f, 90.0f}};
    static constexpr UiPlace kShopView{"view", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -30.0f}, {700.0f, 860.0f}};
    static constexpr UiPlace kShopBack{"backBtn", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -560.0f}, {300.0f, 96.0f}};

    /// The bottom row under the board's 3-D buy and shop buttons (and under the sunflower's coin
    /// pile, which lands in front of the buy button): recruit on the left, special upgrade in
    /// the middle with its hint bubble at its upper right, auto-merge on the right. The buttons' and the bubble's positions are within the row.
    static constexpr UiPlace kBottombar{"Bottombar", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {750.0f, 112.0f}};
    static constexpr UiPlace kRecruitBtn{"recruitBtn", {0.5f, 0.0f}, {0.5f, 0.5f}, {-245.0f, 56.0f}, {230.0f, 96.0f}};
    static constexpr UiPlace kUpgradeBtn{"upgradeBtn", {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 56.0f}, {230.0f, 96.0f}};
    static constexpr UiPlace kAutoMergeBtn{"autoMergeBtn", {0.5f, 0.0f}, {0.5f, 0.5f}, {245.0f, 56.0f}, {230.0f, 96.0f}};
    static constexpr UiPlace kUpgradeTips{"Tips", {0.5f, 0.0f}, {0.5f, 0.5f}, {70.0f, 114.0f}, {170.0f, 46.0f}};
    /// The gold balance's rectangle on the reference canvas (inside its pill), as
    /// `UiPlace::ReferenceRect` gives it.
    [[nodiscard]] static glm::vec4 GoldTextReferenceRect();
    /// The settings page's panel and the store page's panels, in the middle of the screen.
    static constexpr UiPlace kSettingPanel{"panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {640.0f, 720.0f}};
    static constexpr UiPlace kStorePanel{"panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {680.0f, 820.0f}};
    static constexpr UiPlace kExchangePanel{"panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {660.0f, 620.0f}};

    /// The check-in button at the right edge between the re-challenge button and the pepper
    /// button; the lucky-wheel button in the top bar's second row, right of the holiday button
    /// (the left edge under the side menu's strip is the battle entry's).
    static constexpr UiPlace kCheckInBtn{"checkInBtn", {1.0f, 1.0f}, {1.0f, 0.5f}, {-18.0f, -404.0f}, {92.0f, 92.0f}};
    static constexpr UiPlace kTurnTableBtn{"turntableBtn", {1.0f, 1.0f}, {0.5f, 0.5f}, {-127.0f, -126.0f}, {92.0f, 92.0f}};
    /// The holiday button in the top bar's second row: right of the level bar, left of the
    /// challenge button's top (the piggy bank's gauge holds the room at the left, the challenge,
    /// duel and check-in buttons the right edge). The holiday's star counter takes the same room
    /// while the event runs (the button is hidden then): its text right of its star.
    static constexpr UiPlace kGuoQingButton{"guoqing", {1.0f, 1.0f}, {0.5f, 0.5f}, {-227.0f, -130.0f}, {90.0f, 90.0f}};
    static constexpr UiPlace kGuoQingCounter{"starNumber", {1.0f, 1.0f}, {0.5f, 0.5f}, {-227.0f, -130.0f}, {108.0f, 80.0f}};

    /// The piggy bank's gauge: its button (the pig) at the left, the amount over the bar at
    /// the right; under the progress room, right of the side menu's strip, above the aim
    /// area and left of the kill counter's skull.
    static constexpr UiPlace kPiggyBank{"piggyBank", {0.0f, 1.0f}, {0.0f, 0.5f}, {112.0f, -252.0f}, {172.0f, 72.0f}};
    /// The bank pop's panel (it opens at 1.2 times this size), in the middle of the screen.
    static constexpr UiPlace kPiggyPanel{"scalePop", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {520.0f, 560.0f}};

    /// Every always-present button of the main screen (the aim area must stay clear of them).
    static constexpr std::array<UiPlace, 16> kButtons{kGoldBar,    kDiamondBar, kSettingBtn, kPlayerBtn,
                                                      kAchieveBtn, kQuitBtn,    kTestBtn,    kSideStrip,
                                                      kChallengeButton, kPepper, kPepperUpgradeButton, kProgressRoom,
                                                      kCheckInBtn, kTurnTableBtn, kPiggyBank, kGuoQingButton};
};

}  // namespace bulwark
