/*
 * Handles the three ways to buy from a shop row: gold, diamonds or a rewarded video. Gold
 * purchases end in BuyFor, which tests the balance, places the fort, charges the row and saves the
 * board, in that order. The gold button may first hand the choice to the level-up offer, whose two
 * answers also call BuyFor. The diamond and video buttons call Place directly and do not touch the
 * purchase counter.
 */
#include "game/board/FortPurchase.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortLevelUp.h"
#include "game/board/FortManager3D.h"
#include "game/board/Plantform3D.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/TipPop.h"
#include "game/rewards/AchievementSystem.h"

namespace bulwark {

namespace {

constexpr int kLevelUpEvery = 10;  ///< counted row purchases before the level-up offer
constexpr int kFreeForts = 4;

engine::GameObject* Place(int level) {
    const FortManager3D* holder = FortManager3D::Instance();
    FortGenerate3D* spawner = FortGenerate3D::Instance();
    // Null tells the caller that nothing was placed, here because the board objects are absent or
    // the level has no template.
    if (!holder || !spawner || level < 1 || level > holder->FortCount()) return nullptr;
    return spawner->GenerateFort(holder->forts[static_cast<std::size_t>(level - 1)]);
}

void SaveBoard() {
    if (auto* board = Plantform3D::Instance()) board->SaveFort();
}

}  // namespace

bool FortPurchase::BoardFull(bool flashAlarm) const {
    Plantform3D* board = Plantform3D::Instance();
    // Without a board the answer is "not full". On a full board this also shows the tip and runs
    // the guide checks, so it is more than a plain query.
    if (!board || !board->CheckFullFort()) return false;
    if (auto* tips = TipPop::Instance()) tips->ShowFull();
    if (flashAlarm) board->GenerateFullAlarm();
    board->CheckTrashGuide();
    board->CheckAutoGuide();
    return true;
}

void FortPurchase::OnPurchaseBtn() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    ShopManager* shop = ShopManager::Instance();
    // The flag belongs to the shop, so a tap on one row also holds back the others until it is set
    // again.
    if (!shop || !shop->buycd) return;
    const int level = FortLevel;
    // The last price entry is excluded: with n entries, levels 1 to n - 1 can be bought for gold.
    if (level < 1 || level >= static_cast<int>(shop->fortCurPrice.size())) return;
    const float price = shop->fortCurPrice[static_cast<std::size_t>(level - 1)];
    // A balance equal to the price buys.
    if (price > Gold::ReadBalance()) {
        shop->CheckBtn();
        return;
    }
    // The wait starts after the balance test and before the board test, so a tap without enough
    // gold does not start it, while a tap on a full board does.
    shop->BuyCD();
    if (BoardFull(true)) return;
    const int c = GamePrefs::GetInt(RecorderKey::FortLevelUp);
    const int m = ShopManager::MaxFortLevel();
    // Only rows well below the highest level count towards the offer: with m = 10, levels 1 to 6.
    const bool eligible = level > 0 && level < m - 3;
    // Ten counted purchases bring c to 10, and the next eligible tap opens the offer instead of
    // buying. The counter then restarts at 0, whatever the answer.
    if (c >= kLevelUpEvery && eligible) {
        if (auto* offer = FortLevelUp::Instance()) {
            // The answer pays what the pop showed, whatever the row costs by then.
            engine::Handle<FortPurchase> self(this);
            offer->OpenPop(level);
            offer->SetPrice(price, false);
            // The handle goes empty if the row is destroyed while the offer is open; the answer
            // then does nothing. Accepting places level + 1 and declining places level, for the
            // same price.
            offer->AdFinish.push_back([self, level, price] {
                if (FortPurchase* row = self.Get()) row->BuyFor(level + 1, price);
            });
            offer->AdBack.push_back([self, level, price] {
                if (FortPurchase* row = self.Get()) row->BuyFor(level, price);
            });
        }
        GamePrefs::SetInt(RecorderKey::FortLevelUp, 0);
        return;
    }
    // Refused purchases, and those made through the offer's answers, leave the counter alone.
    if (BuyFor(level, price) && eligible) GamePrefs::SetInt(RecorderKey::FortLevelUp, c + 1);
}

void FortPurchase::GenerateFort() {
    // Takes the row's price at the moment of the call, unlike the offer's answers above, which
    // keep the price that was shown.
    if (const ShopManager* shop = ShopManager::Instance(); shop && FortLevel >= 1 && FortLevel < static_cast<int>(shop->fortCurPrice.size()))
        BuyFor(FortLevel + 1, shop->fortCurPrice[static_cast<std::size_t>(FortLevel - 1)]);
}

void FortPurchase::GenerateFortNormal() {
    if (const ShopManager* shop = ShopManager::Instance(); shop && FortLevel >= 1 && FortLevel < static_cast<int>(shop->fortCurPrice.size()))
        BuyFor(FortLevel, shop->fortCurPrice[static_cast<std::size_t>(FortLevel - 1)]);
}

// placeLevel may be above the row's own level: row 5 with placeLevel 6 places a level 6 fort but
// is charged and recorded as row 5.
bool FortPurchase::BuyFor(int placeLevel, float price) {
    ShopManager* shop = ShopManager::Instance();
    if (!shop || FortLevel < 1 || FortLevel >= static_cast<int>(shop->fortCurPrice.size())) return false;
    if (!FortLevelUp::TestPurchase(price, false)) {
        shop->CheckBtn();
        return false;
    }
    // Without the live board's spawner (the flat scene shows these rows too) nothing can be
    // placed, so nothing is charged.
    if (!Place(placeLevel)) {
        engine::LogLine(engine::LogLevel::Warning) << "no board took the fort of level " << placeLevel << "; nothing charged";
        return false;
    }
    const int index = FortLevel - 1;
    // The charge returns the figure that the row shows next.
    shop->ShowRowPrice(index, shop->ChargeRowPurchase(index, price));
    shop->CheckBtn();
    // Saved after placing, so the stored board includes the new fort.
    SaveBoard();
    return true;
}

void FortPurchase::OnStarBtn() {
    if (BoardFull()) return;
    const ShopManager* shop = ShopManager::Instance();
    // Here the last entry is allowed, so the top priced level can be bought with diamonds.
    if (!shop || FortLevel < 1 || FortLevel > static_cast<int>(shop->fortStarPrice.size())) return;
    const int price = shop->fortStarPrice[static_cast<std::size_t>(FortLevel - 1)];
    if (Diamond::ReadBalance() < price) {
        TipPop::GenerateStarTip(1);
        return;
    }
    Place(FortLevel);
    if (auto* diamond = Diamond::Instance()) diamond->UseDiamond(price);
    if (auto* ads = TTADManager::Instance()) ads->Consume_Star("FortShop", price);
    if (auto* s = ShopManager::Instance()) s->CheckBtn();
    SaveBoard();
}

void FortPurchase::OnFreeBtn() {
    if (BoardFull()) return;
    auto* sdk = SDKManager::Instance();
    if (!sdk) return;
    // Stopped before the video is requested, so even an answer that comes at once leaves time
    // running again.
    engine::Time::SetTimeScale(0.0f);
    engine::Handle<FortPurchase> self(this);
    sdk->ShowADS(-1, [self](bool ok) {
        // Comes before the tests below, so neither a destroyed row nor an unwatched video leaves
        // the game stopped.
        engine::Time::SetTimeScale(1.0f);
        FortPurchase* row = self.Get();
        if (!row) return;
        if (!ok) {
            TipPop::GenerateStarTip(2);
            return;
        }
        AchievementSystem::AddCurTaskNum(0, 1);
        // Four forts, each on the then first free slot: what finds none places nothing.
        for (int i = 0; i < kFreeForts; ++i) Place(row->FortLevel);
        ShopManager* shop = ShopManager::Instance();
        if (shop) shop->CheckBtn();
        SaveBoard();
        if (auto* quickBuy = ShootShop3D::Instance()) quickBuy->OnShopBackBtn();
        // Reached only after a watched video; a refused one keeps the stored free-offer values.
        GamePrefs::SetInt(RecorderKey::FreeBuy, 0);
        GamePrefs::SetInt(RecorderKey::FreeBuyRandom, 0);
        GamePrefs::SetInt(RecorderKey::FreeBuyRandomIndex, 0);
        if (shop) shop->FreeBuyTime();
    });
}

}  // namespace bulwark
