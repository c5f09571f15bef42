// The headless script, read by the script runner with the game's own extra commands (the
// ad store, the desktop host, posts), as `bulwark --headless --script FILE` reads it. The
// input is the script. Booting the game takes seconds, so "boot" answers that the game did not
// come up (the runner's error path); every other command runs on an engine with an empty
// scene. A script may ask for hours of play ("run 36000"): that is its right, not a hang, so
// the target lets each input run 10 s of game time in all and takes longer runs as done
// (spans the runner refuses still reach it).
#include "tests/fuzz/FuzzSupport.h"

#include "app/AdScriptCommands.h"
#include "engine/core/Engine.h"
#include "engine/testing/GameDriver.h"
#include "engine/testing/ScriptRunner.h"

#include <charconv>
#include <sstream>

namespace {

struct Game {
    Game() : driver(engine) {
        fuzz::QuietLog();
        engine.GetScenes().Register("Fuzz", [](engine::Scene&) {});
        engine.GetScenes().LoadScene("Fuzz");
    }
    engine::Engine engine;
    engine::GameDriver driver;
};

}  // namespace

BULWARK_FUZZ_TARGET(headless_script) {
    Game& game = fuzz::Lasting<Game>();
    double budget = 10.0;  // seconds of game time this input may run
    engine::ScriptRunner::Hooks hooks;
    hooks.boot = [](engine::GameDriver&) { return false; };
    hooks.command = [&](const std::vector<std::string>& words, const std::string& line, std::ostream& out,
                        std::string& error) -> std::optional<bool> {
        if (words.size() == 2 && (words[0] == "run" || words[0] == "realtime")) {
            double seconds = 0;
            const auto [end, ec] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), seconds);
            // A span the runner takes (finite, up to its limit) but past this input's share is
            // taken as run; anything else goes on to the runner, which must refuse it.
            const bool parsed = ec == std::errc() && end == words[1].data() + words[1].size();
            if (parsed && seconds > 0 && seconds <= engine::ScriptRunner::kMaxScriptSeconds) {
                if (seconds > budget) return true;
                budget -= seconds;
            }
        }
        return bulwark::app::RunAdScriptCommand(game.engine, words, line, out, error);
    };
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    engine::ScriptRunner runner(game.engine, game.driver, hooks, out, err);
    (void)runner.Run(script);
    // A script that quit leaves a quit game: the next input starts a fresh one.
    if (runner.HasQuit()) fuzz::TearDown();
    return 0;
}
