#pragma once
#include "engine/ui/PointerRoute.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/Gold.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"
#include "tests/common/MainSceneFixture.h"

#include <string>

namespace testutil {

/// A fresh save: nothing of the tutorial done, taps and drags through the real input routing
/// (so the guides' masks take what they cover).
class NewGameTest : public MainSceneTest {
protected:
    NewGameTest() {
        prefs().DeleteAll();
        engine::InstallPointerRoute(driver, engine);
    }

    static constexpr const char* kLayer = "Canvas/GuideController";
    static constexpr const char* kPanel = "Canvas/GuideController/mask_big";
    static constexpr const char* kBuyCopy = "Canvas/GuideController/Grids/rectBuy(Clone)";
    static constexpr const char* kCloseCopy = "Canvas/GuideController/Grids/backBtn(Clone)";

    bulwark::GuideController& guide() { return *bulwark::GuideController::Instance(); }
    bulwark::GuideManager& hints() { return *bulwark::GuideManager::Instance(); }
    [[nodiscard]] bool Shown(const std::string& path) {
        engine::GameObject* go = driver.Find(path);
        return go && go->IsActiveInHierarchy();
    }
    [[nodiscard]] int StepPath() { return prefs().GetInt("FirstBuystepPath"); }

    /// Taps the big panel `times` times, letting each text type for a while.
    void TapPanel(int times = 1) {
        for (int i = 0; i < times; ++i) {
            driver.RunSeconds(0.3);
            ASSERT_TRUE(Shown(kPanel)) << "tap " << i;
            ASSERT_TRUE(driver.Tap(kPanel));
            driver.RunFrames(2);
        }
    }
    /// Buys through the guided copy of the quick buy.
    void TapBuyCopy() {
        driver.RunSeconds(0.3);
        ASSERT_TRUE(Shown(kBuyCopy));
        ASSERT_TRUE(driver.Tap(kBuyCopy));
        driver.RunSeconds(1.0);  // the fort comes out
    }
    /// From a fresh boot to the merge step: three panels and two purchases.
    void WalkToTheMerge() {
        TapPanel(3);
        TapBuyCopy();
        TapBuyCopy();
    }
};

}  // namespace testutil
