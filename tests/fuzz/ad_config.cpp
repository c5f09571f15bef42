// The ad configuration: the server's answer (or the cached or built-in text that stands in
// for it) as the ad module reads it on a device, into its pools of units and cover
// parameters, which the next frames then load and show from. The input is the answer.
#include "tests/fuzz/AdPlatform.h"
#include "tests/fuzz/FuzzSupport.h"

#include "admodule/AdHelper.h"
#include "admodule/AdModuleState.h"
#include "admodule/KAdsAPI.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/testing/GameDriver.h"

using namespace bulwark::ads;

namespace {

struct Module {
    Module() : driver(engine) {
        fuzz::QuietLog();
        engine.GetScenes().Register("Fuzz", [](engine::Scene&) {});
        engine.GetScenes().LoadScene("Fuzz");
        auto& app = engine.Get<engine::Application>();
        app.isEditor = false;
        app.dataPath = fuzz::ScratchDir() + "/ad_config";
        auto owned = std::make_unique<fuzz::AdPlatform>();
        plat = owned.get();
        engine.Get<AdModuleState>().currentPlat = std::move(owned);
        KAdsAPI::InitSDK();
    }
    engine::Engine engine;
    engine::GameDriver driver;
    fuzz::AdPlatform* plat = nullptr;
};

}  // namespace

BULWARK_FUZZ_TARGET(ad_config) {
    // The pools grow with every answer: a fresh module now and then keeps the run small.
    static int inputs = 0;
    if (++inputs % 500 == 0) fuzz::TearDown();
    Module& m = fuzz::Lasting<Module>();
    AdHelper::Instance().OnConfigAnswer(std::string(reinterpret_cast<const char*>(data), size));
    m.driver.RunFrames(2);
    return 0;
}
