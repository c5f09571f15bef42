#pragma once
// The game booted headless as a device, once per fuzzing process: the desktop's stand-in for
// the phone's platform layer as the host (wrapped, so a target can take over answers), a
// settled tutorial, the main scene up. The platform's messages reach the game's receivers
// through it as they do on a phone.
#include "tests/fuzz/FuzzSupport.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/testing/GameDriver.h"
#include "game/Game.h"
#include "sdkbridge/BridgeState.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "tests/common/SettledTutorial.h"

#include <cstdlib>
#include <functional>
#include <memory>

namespace fuzz {

/// Forwards every call to the desktop host; `intercept` may answer one first (true: answered).
class InterceptingHost : public engine::HostPlatform {
public:
    explicit InterceptingHost(std::unique_ptr<bulwark::sdk::DesktopHost> inner) : inner_(std::move(inner)) {}
    bool HasClass(std::string_view name) const override { return inner_->HasClass(name); }
    engine::HostValue CallStatic(std::string_view cls, std::string_view method, const std::vector<engine::HostArg>& args) override {
        if (intercept && intercept(cls, method, args)) return {};
        return inner_->CallStatic(cls, method, args);
    }
    void Update(double realDelta) override { inner_->Update(realDelta); }
    std::function<bool(std::string_view, std::string_view, const std::vector<engine::HostArg>&)> intercept;

private:
    std::unique_ptr<bulwark::sdk::DesktopHost> inner_;
};

struct BootedGame {
    BootedGame() : driver(engine) {
        QuietLog();
        auto& app = engine.Get<engine::Application>();
        app.isEditor = false;
        app.dataPath = ScratchDir() + "/game";
        bulwark::sdk::DesktopHostSettings settings;
        settings.classes = engine.Get<bulwark::sdk::BridgeState>().settings;
        settings.adAnswer = bulwark::sdk::AdAnswer::Watch;
        auto wrapped = std::make_unique<InterceptingHost>(std::make_unique<bulwark::sdk::DesktopHost>(settings));
        host = wrapped.get();
        engine.Get<engine::HostBridge>().SetHost(std::move(wrapped));
        engine.GetRandom().Seed(1);
        bulwark::RegisterGame(engine);
        testutil::SettleTutorial(engine.GetPrefs());
        if (!bulwark::BootHeadless(engine, driver)) std::abort();  // the target would fuzz nothing
    }
    engine::Engine engine;
    engine::GameDriver driver;
    InterceptingHost* host = nullptr;
};

}  // namespace fuzz

// Boots the game before the first input in the fuzz build, so the boot's seconds count
// against no input's time-out; the suite's replay boots at its first input.
#if defined(BULWARK_FUZZ_MAIN)
#define BULWARK_FUZZ_BOOT_BEFORE_INPUTS()                                \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                \
        (void)::fuzz::Lasting<::fuzz::BootedGame>();                     \
        return 0;                                                        \
    }
#else
#define BULWARK_FUZZ_BOOT_BEFORE_INPUTS()
#endif
