#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/RectTransform.h"
#include "game/board/FortLevelUp.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MainTop.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/Progress.h"
#include "game/modes/EventPop.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"
#include "game/combat/Pepper.h"
#include "tests/common/ProgressRoom.h"
#include "tests/common/CombatFixture.h"
#include "tests/common/LeaguePops.h"
#include "tests/common/NewFortPop.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace {

/// A long session played with taps and drags through the real input routing, watching for
/// the dead ends a player would meet: waves that stop for good, a time scale left at 0,
/// slots that stay busy, zombies past the barrier, forts that stop killing, bad gold.
///
/// Off by default (it takes seconds per simulated hour). BULWARK_SOAK_MINUTES=N plays N
/// minutes of game time; BULWARK_SOAK_SEED picks the seed; BULWARK_SOAK_NEW=1 starts from a
/// new game instead of a settled tutorial.
class Soak : public testutil::CombatTest {
protected:
    Soak() { engine::InstallPointerRoute(driver, engine); }

    // What a player does every two seconds: claim the promotion's pops, close what is open, take the boss retry a minute
    // after it is ready (time to earn and merge), buy when the gold allows, and merge the
    // first pair of equal forts.
    void Turn() {
        if (GuideTurn()) return;
        // The rating prompt of league 6 lies over the achievement page that the same claim
        // opens: the player closes both in one go.
        if (auto* prompt = engine.Find("Canvas/ToCommentPop"); prompt && prompt->IsActiveSelf())
            driver.Tap("Canvas/ToCommentPop/panel/closeBtn");
        // The promotion chain's pops first: the boss reward, a free card, the promotion.
        if (testutil::ClaimLeaguePop(engine, driver)) return;
        auto& shop = *bulwark::ShootShop3D::Instance();
        if (auto* pop = shop.FreeCoinPop.Get(); pop && pop->IsActiveSelf()) driver.Tap("Canvas/envelopeRewardPop/backBtn");
        if (auto* coins = engine.Find("Canvas/RadomCoinPop/panel"); coins && coins->IsActiveInHierarchy())
            driver.Tap("Canvas/RadomCoinPop/panel/getBtn");
        if (auto* page = engine.Find("Canvas/AchievementPage/achievementPop"); page && page->IsActiveInHierarchy())
            driver.Tap("Canvas/AchievementPage/achievementPop/closeBtn");
        if (auto* offer = bulwark::FortLevelUp::Instance(); offer && offer->IsOpen())
            driver.Tap("Canvas/FortLevelUp/fortLevelUpPop/closeBtn");
        testutil::CloseNewFortPop(driver);
        retryWait_ = bulwark::BossChallenge::Instance()->IsChallengeButtonReady() ? retryWait_ + 1 : 0;
        if (retryWait_ > 30) driver.Tap(testutil::RetryButtonPath());
        if (!board().CheckFullFort() && bulwark::Gold::ReadBalance() > shop.curPrice) driver.Tap("ShootShopBuy_Button");
        // A full pepper button is emptied onto the barrier, and now and then the aim is held a moment.
        if (auto* pepper = bulwark::Pepper::Instance(); pepper && pepper->Count() >= bulwark::Pepper::Cap())
            driver.Drag("Canvas/Pepper", "LanGan");
        if (++turns_ % 15 == 0) driver.Tap("Canvas/TargetingSelf");
        std::map<int, int> firstOfLevel;
        for (int i = 0; i < board().SlotCount(); ++i) {
            const int level = board().SlotLevel(i);
            if (level == 0 || board().goState[static_cast<std::size_t>(i)] != bulwark::Plantform3D::kIdle) continue;
            if (auto it = firstOfLevel.find(level); it != firstOfLevel.end()) {
                driver.Drag("plantform" + std::to_string(i), "plantform" + std::to_string(it->second));
                return;
            }
            firstOfLevel[level] = i;
        }
    }

    // What a guide asks, when one runs: tap its panel, tap its guided copy, drop the lifted
    // pepper on the field; a page a guide opened is closed once the guide is over.
    bool GuideTurn() {
        auto* guide = bulwark::GuideController::Instance();
        if (!guide) return false;
        const auto shown = [this](const std::string& path) {
            engine::GameObject* go = driver.Find(path);
            return go && go->IsActiveInHierarchy() ? go : nullptr;
        };
        if (shown("Canvas/GuideController/mask_big")) return driver.Tap("Canvas/GuideController/mask_big");
        if (engine::RectTransform* grids = guide->Grids.Get())
            for (engine::Transform* child : grids->GetTransform()->GetChildren()) {
                engine::GameObject* go = child->GetGameObject();
                if (!go->IsActiveInHierarchy() || go->GetName().find("_flyIn") != std::string::npos) continue;
                const std::string path = "Canvas/GuideController/Grids/" + go->GetName();
                if (go->GetName() == "Pepper") return driver.Drag(path, "LanGan");
                if (go->GetComponent<engine::Button>()) return driver.Tap(path);
            }
        if (guide->IsGuideRunning()) return false;
        // The saucer's first-sight hint points at it: tap it, then take the guided free crates
        // (or close an offer the hint did not open).
        if (auto* pop = engine.Find("Canvas/EventPop"); pop && pop->IsActiveSelf()) {
            auto* offer = pop->GetComponent<bulwark::EventPop>();
            engine::GameObject* free = offer ? offer->free_package.Get() : nullptr;
            engine::GameObject* back = offer ? offer->back.Get() : nullptr;
            engine::GameObject* press = free && free->IsActiveInHierarchy() ? free : back;
            if (auto* button = press ? press->GetComponent<engine::Button>() : nullptr) {
                button->Press();
                return true;
            }
        }
        if (auto* hints = bulwark::GuideManager::Instance(); hints && hints->ufoGuiding) return driver.Tap("UFO");
        auto& shop = *bulwark::ShootShop3D::Instance();
        if (engine::GameObject* page = shop.shop.Get(); page && page->IsActiveSelf()) {
            shop.OnShopBackBtn();
            return true;
        }
        return false;
    }

private:
    int retryWait_ = 0;  // turns since the retry became ready
    int turns_ = 0;
};

}  // namespace

TEST_F(Soak, APlayerNeverMeetsADeadEnd) {
    const char* minutes = std::getenv("BULWARK_SOAK_MINUTES");
    if (!minutes) GTEST_SKIP() << "set BULWARK_SOAK_MINUTES to play a long session";
    const char* seed = std::getenv("BULWARK_SOAK_SEED");
    engine.GetRandom().Seed(seed ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 1u);
    if (std::getenv("BULWARK_SOAK_NEW")) prefs().DeleteAll();
    Boot();

    constexpr double kStep = 2.0;
    double noWaves = 0.0, paused = 0.0, idleFire = 0.0;
    std::array<int, 3> lastState{};
    std::array<double, 15> busy{};
    int lastKills = 0;
    for (double t = 0.0; t < 60.0 * std::atof(minutes) && !HasFailure(); t += kStep) {
        Turn();
        driver.RunSeconds(kStep);
        auto& waves = generator();
        const float gold = bulwark::Gold::ReadBalance();
        ASSERT_TRUE(std::isfinite(gold) && gold >= 0.0f) << "t=" << t << " gold " << gold;

        const bool firstGuide = bulwark::GuideController::Instance()->guideIndex == 0;
        noWaves = waves.IsWaving() || waves.IsBossPhase() || firstGuide ? 0.0 : noWaves + kStep;
        EXPECT_LT(noWaves, 30.0) << "t=" << t << " no waves";
        // A pause counts as stuck only while nothing moves on: a new game's guides follow one
        // another, each pausing the game until the player's tap, and every tap is progress.
        auto* guide = bulwark::GuideController::Instance();
        const std::array<int, 3> state{guide->guideIndex, guide->step, bulwark::Gold::PopCount()};
        const bool moved = state != lastState;
        lastState = state;
        paused = engine::Time::TimeScale() == 0.0f && !moved ? paused + kStep : 0.0;
        EXPECT_LT(paused, 10.0) << "t=" << t << " the time scale stays 0 (guide "
                                << bulwark::GuideController::Instance()->guideIndex << " step "
                                << bulwark::GuideController::Instance()->step << ", popCount "
                                << bulwark::Gold::PopCount() << ") " << [this] {
                                       std::string open;
                                       for (auto* c : driver.Find("Canvas")->GetTransform()->GetChildren())
                                           if (c->GetGameObject()->IsActiveSelf()) open += c->GetGameObject()->GetName() + " ";
                                       if (auto* hints = bulwark::GuideManager::Instance()) {
                                           nlohmann::json j;
                                           hints->Describe(j);
                                           open += j.dump();
                                       }
                                       return open;
                                   }();
        for (int i = 0; i < board().SlotCount(); ++i) {
            const auto s = static_cast<std::size_t>(i);
            busy[s] = board().goState[s] != bulwark::Plantform3D::kIdle ? busy[s] + kStep : 0.0;
            EXPECT_LT(busy[s], 10.0) << "t=" << t << " slot " << i << " stays busy";
        }
        for (const auto& h : waves.Zombies()) {
            const bulwark::Zombie* z = h.Get();
            if (!z) continue;
            EXPECT_LE(z->GetTransform()->GetPosition().z, 0.6f) << "t=" << t << " past the barrier";
        }

        const int kills = prefs().GetInt("deadZombieCount");
        bool forts = false;
        for (int i = 0; i < board().SlotCount(); ++i) forts = forts || board().SlotLevel(i) > 0;
        // A boss may take long to kill; anything else in reach dies soon.
        const bool stalled = forts && !waves.IsBossPhase() && !waves.AttackZombies().empty() && kills == lastKills &&
                             engine::Time::TimeScale() > 0.0f;
        idleFire = stalled ? idleFire + kStep : 0.0;
        lastKills = kills;
        EXPECT_LT(idleFire, 40.0) << "t=" << t << " forts stop killing zombies in reach";

        if (static_cast<int>(t) % 300 == 0)
            std::cout << "t=" << t << " league=" << prefs().GetInt("league") << " top=" << prefs().GetInt("maxFortLv", 1)
                      << " gold=" << gold << " kills=" << kills << " losses=" << prefs().GetInt("LoseCount")
                      << " bar=" << bulwark::Progress::Instance()->value << "/" << bulwark::Progress::Instance()->maxValue << "\n";
    }
    EXPECT_GT(prefs().GetInt("deadZombieCount"), 0);
    // A new game past league 3 has been through every guide.
    if (std::getenv("BULWARK_SOAK_NEW") && prefs().GetInt("league") >= 3)
        for (const char* guide : {"FirstBuy", "FirstBossComming", "Promote", "DoubleAttack", "Skill", "ShanDianSkill"})
            EXPECT_EQ(prefs().GetInt(std::string(guide) + "_GUIDE_1"), 1) << guide;
    // The lightning sweep's developer line comes at each sweep's end (the lightning guide makes one).
    std::erase(warnings, std::string("清空小怪"));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}
