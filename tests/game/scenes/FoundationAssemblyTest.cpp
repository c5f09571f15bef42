/*
 * Assembles the foundation managers under a bare canvas and checks that their instances exist with
 * sensible starting values.
 */
#include "game/scenes/FoundationAssembly.h"

#include "engine/core/Engine.h"
#include "engine/testing/GameDriver.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/Gold.h"
#include "game/foundation/PopManager.h"
#include "game/foundation/Popup.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TipPop.h"

#include <gtest/gtest.h>

using namespace bulwark;

TEST(FoundationAssembly, BuildsEveryManagerOfTheMainScene) {
    engine::Engine e;
    engine::GameDriver driver(e);
    // Files and the saved switch go in before the scene loads, so the managers find them when they
    // start.
    e.GetResources().Mount(engine::GameEmbeddedFiles());
    e.GetPrefs().SetInt(RecorderKey::audioSwitch, 0);
    e.GetScenes().Register("Main", [](engine::Scene& s) {
        auto* canvas = s.CreateGameObject("Canvas");
        scenes::AssembleFoundation(s, canvas->GetTransform());
    });
    e.GetScenes().LoadScene("Main");
    // Gives the new objects time to wake and start before their instances are read.
    driver.RunFrames(2);
    EXPECT_NE(DataManager::Instance(), nullptr);
    // ASSERT guards the instances that are dereferenced next; EXPECT is enough where only their
    // presence counts.
    ASSERT_NE(ShopManager::Instance(), nullptr);
    EXPECT_EQ(ShopManager::Instance()->fortCurPrice[1], 750.0f);
    EXPECT_NE(Gold::Instance(), nullptr);
    // Starting from fresh preferences, the balance is stored as a string, not as a number.
    EXPECT_EQ(e.GetPrefs().GetString(RecorderKey::Gold), "1000");
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_EQ(AudioManager::Instance()->enemyHp.size(), 46u);
    ASSERT_NE(BuyBtnAudio::Instance(), nullptr);
    EXPECT_FALSE(BuyBtnAudio::Instance()->audioSourceClose);  // follows the saved switch
    EXPECT_NE(TipPop::Instance(), nullptr);
    EXPECT_NE(Popup::Instance(), nullptr);
    EXPECT_NE(PopManager::Instance(), nullptr);
}
