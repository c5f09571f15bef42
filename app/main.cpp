/*
 * Starts the program: it reads the options, sets up one engine from them, and then runs the game
 * either headless or in a window. The platform, clock, random numbers and preferences are prepared
 * before the game is registered, and the game is registered before a scene is started. Headless, a
 * GameDriver advances the frames for a set time or as a script asks; in a window, RunWindow is
 * given a hook that either starts a scene or runs the script. An exit status of 2 reports bad
 * options or an unreadable input file, and 1 a scene that did not come up headless.
 */
#include "app/AdScriptCommands.h"
#include "app/Options.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/TtfGlyphRasterizer.h"
#include "engine/backend/sdl/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/NetworkTime.h"
#include "engine/testing/GameDriver.h"
#include "engine/testing/ScriptRunner.h"
#include "game/Game.h"
#include "game/foundation/LanguageManager.h"
#include "sdkbridge/desktop/DesktopPlatform.h"

#include <fstream>
#include <sstream>
#include <iostream>

namespace {

// ParseOptions lets through only these three names or an empty string, so the last line serves
// runs without --lang.
engine::SystemLanguage LanguageFromOption(const std::string& lang) {
    if (lang == "zh") return engine::SystemLanguage::ChineseSimplified;
    if (lang == "tc") return engine::SystemLanguage::ChineseTraditional;
    if (lang == "en") return engine::SystemLanguage::English;
    return engine::Application::DetectSystemLanguage();
}

// A system in Traditional Chinese plays in Simplified Chinese, so the option names the
// game's language itself, as a player without a saved choice would see it.
void ApplyLanguageOption(const std::string& lang) {
    // Returning here leaves the launch language unset by the command line; past this point, what
    // is neither "tc" nor "en" can only be "zh".
    if (lang.empty()) return;
    bulwark::LanguageManager::SetLaunchLanguage(lang == "tc"   ? bulwark::LanguageType::TrChinese
                                                : lang == "en" ? bulwark::LanguageType::English
                                                               : bulwark::LanguageType::Chinese);
}

// Takes one of three routes: the gallery, a timed run of the game, or a script. A script outranks
// --gallery, which counts only when no script is named.
int RunHeadless(engine::Engine& engine, const bulwark::app::Options& options) {
    engine::GameDriver driver(engine);
    if (options.gallery && options.script.empty()) {
        bulwark::StartGallery(engine);
        // A negative `seconds` means the option was absent, so the run lasts 10 seconds; --seconds
        // 0 is honoured as zero.
        driver.RunSeconds(options.seconds >= 0 ? options.seconds : 10.0);
        driver.Quit();
        return 0;
    }
    // Shared by the timed run and the script runner. It captures by reference, so the runner it is
    // given to must not outlive this function.
    auto boot = [&](engine::GameDriver& d) {
        return options.flatBoard ? bulwark::BootFlatBoard(engine, d) : bulwark::BootHeadless(engine, d);
    };
    if (options.script.empty()) {
        if (!boot(driver)) {
            std::cerr << "bulwark: the main scene did not come up" << std::endl;
            return 1;
        }
        driver.RunSeconds(options.seconds >= 0 ? options.seconds : 10.0);
        driver.Quit();
        return 0;
    }
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "bulwark: cannot read script " << options.script << std::endl;
        return 2;
    }
    // The two callbacks are how to bring the game up and how to handle the ad commands. The second
    // passes nullopt through unchanged, so a line that is not an ad command can be told from one
    // that failed.
    engine::ScriptRunner runner(engine, driver,
                                {boot,
                                 [&](const std::vector<std::string>& words, const std::string& line, std::ostream& out,
                                     std::string& error) { return bulwark::app::RunAdScriptCommand(engine, words, line, out, error); }},
                                std::cout, std::cerr);
    const int status = runner.Run(script);
    // Quits for a script that succeeded without quitting by itself; a failed script's status is
    // returned with no Quit.
    if (status == 0 && !runner.HasQuit()) driver.Quit();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = bulwark::app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "bulwark: " << error << "\n" << bulwark::app::Usage();
        return 2;
    }
    // Tested after parsing, so a bad option beside --help still prints its error and exits with 2.
    if (options->help) {
        std::cout << bulwark::app::Usage();
        return 0;
    }

    engine::Engine engine;
    auto& app = engine.Get<engine::Application>();
    app.systemLanguage = LanguageFromOption(options->lang);
    app.isEditor = options->platform != "device";
    // As a device, the bridge talks to the desktop's stand-in of the phone's platform layer; in a
    // window the player answers its ads, headless --ads does.
    nlohmann::json adScene;
    if (!options->hostConfig.empty()) {
        std::ifstream in(options->hostConfig);
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off, so malformed text comes back as a discarded
        // value.
        adScene = nlohmann::json::parse(text.str(), nullptr, false);
        // Reading through rdbuf() does not touch the state of `in`, so `!in` reports a file that
        // failed to open. Valid JSON that is not an object, such as an array, is refused as well.
        if (!in || adScene.is_discarded() || !adScene.is_object()) {
            std::cerr << "bulwark: --host-config " << options->hostConfig << " is not a JSON object" << std::endl;
            return 2;
        }
    }
    // An editor run has checked any --host-config file above but installs no host, so the scene
    // goes unused. Without that option `adScene` is a null JSON value.
    if (!app.isEditor)
        bulwark::sdk::InstallDesktopHost(engine, bulwark::sdk::AdAnswerFromOption(options->headless ? options->ads : ""),
                                         std::move(adScene));
    // The network-time page comes from the wall clock (no HTTP client); off fails every request.
    engine.Get<engine::NetworkTime>().SetOnline(options->network);
    // Must be set before the preferences are opened below, since their file is placed in this
    // directory.
    app.dataPath = options->dataDir.empty() ? engine::Application::DefaultDataPath() : std::filesystem::path(options->dataDir);
    if (!options->now.empty()) {
        double epoch = 0;
        if (!engine::Time::ParseLocal(options->now.c_str(), epoch)) {
            std::cerr << "bulwark: --now takes YYYY-MM-DDTHH:MM:SS" << std::endl;
            return 2;
        }
        engine.GetClock().SetWallClock(epoch);
    }
    // The else branch seeds the generator inside the log expression, so removing that log line
    // would also remove the seeding.
    if (options->seed)
        engine.GetRandom().Seed(*options->seed);
    else
        engine::LogLine(engine::LogLevel::Debug) << "random seed " << engine.GetRandom().SeedFromEntropy();
    engine.GetPrefs().Open(app.dataPath / "prefs.sqlite");
    engine::TtfGlyphRasterizer titleFont;  // letters the loading titles; without a font they are bare banners
    const bool lettered = titleFont.Open(engine::LocateFont(options->font));
    bulwark::RegisterGame(engine, lettered ? &titleFont : nullptr);
    ApplyLanguageOption(options->lang);

    app.SetScreenSize(options->width, options->height);
    // Beyond this point a script name implies --window, because ParseOptions makes any other
    // script run headless.
    if (options->headless) return RunHeadless(engine, *options);
    engine::WindowOptions window;
    window.width = options->width;
    window.height = options->height;
    window.fontFile = options->font;
    window.screenshotFile = options->screenshot;
    window.screenshotAfterSeconds = options->after;
    engine::WindowHooks hooks;
    if (options->script.empty()) {
        // The hook captures main's locals by reference; they stay alive because RunWindow is
        // called from this same scope. If both are given, --gallery wins over --flat-board.
        hooks.start = [&] {
            if (options->gallery) bulwark::StartGallery(engine);
            else if (options->flatBoard) bulwark::StartFlatBoard(engine);
            else bulwark::StartGame(engine);
        };
        return engine::RunWindow(engine, window, hooks);
    }
    // The script in the window: every frame it runs is shown, and it may save screenshots.
    std::ifstream script(options->script);
    // Checked before RunWindow is called, so a wrong path ends the program without entering the
    // window loop.
    if (!script) {
        std::cerr << "bulwark: cannot read script " << options->script << std::endl;
        return 2;
    }
    hooks.script = [&](const engine::WindowFrames& frames) {
        engine::GameDriver driver(engine);
        // Presents each frame the driver finishes. The driver is local to this hook, so it cannot
        // outlive the `frames` it refers to.
        driver.afterFrame = [&frames] { frames.present(); };
        engine::ScriptRunner runner(
            engine, driver,
            {[&](engine::GameDriver& d) {
                 return options->flatBoard ? bulwark::BootFlatBoard(engine, d) : bulwark::BootHeadless(engine, d);
             },
             [&](const std::vector<std::string>& words, const std::string& line, std::ostream& out,
                 std::string& error) -> std::optional<bool> {
                 // Handled here because saving a picture needs `frames`, which RunHeadless does
                 // not have. `words` must hold at least the command's name.
                 if (words[0] == "screenshot") {
                     // Exactly one file name is accepted, so a name split into two words gets the
                     // usage message.
                     if (words.size() != 2) {
                         error = "usage: screenshot FILE.png";
                         return false;
                     }
                     if (frames.screenshot(words[1])) return true;
                     error = "cannot save the screenshot " + words[1];
                     return false;
                 }
                 return bulwark::app::RunAdScriptCommand(engine, words, line, out, error);
             }},
            std::cout, std::cerr);
        const int status = runner.Run(script);
        if (status == 0 && !runner.HasQuit()) driver.Quit();
        return status;
    };
    return engine::RunWindow(engine, window, hooks);
}
