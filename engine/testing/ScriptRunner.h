#pragma once
#include <functional>
#include <optional>
#include <vector>
#include <iosfwd>
#include <string>

namespace engine {

class Engine;
class GameDriver;

/// Runs a headless script: one command a line, `#` starts a comment.
///
///   set KEY int|float|string VALUE   write a preference (before or after boot)
///   boot                             load the first scene and run until the game is up
///   run SECONDS | realtime SECONDS | pause | resume   (0 to a year: kMaxScriptSeconds)
///   tap PATH | press PATH | release | drag PATH PATH
///   show PATH                        activate the object (a page seen without its opener)
///   type PATH TEXT                   type TEXT (the rest of the line) into the text field at PATH
///   print pref KEY | print object PATH | print timescale
///   quit                             quit as a player does; nothing may follow
///
/// Each print writes one JSON line to `out`. An unknown command, a bad argument or a
/// missing object writes a clear error to `err` and makes Run return 2.
class ScriptRunner {
public:
    /// The longest `run` or `realtime` a line may ask for (a year of seconds).
    static constexpr double kMaxScriptSeconds = 365.0 * 24 * 3600;

    struct Hooks {
        /// Loads the first scene and runs until the main scene is active; false on failure.
        std::function<bool(GameDriver&)> boot;
        /// Commands the game adds (asked first, with the line's words and the whole line):
        /// nullopt when the command is not one of them, true when it ran, false with
        /// `error` set when it failed.
        std::function<std::optional<bool>(const std::vector<std::string>& words, const std::string& line, std::ostream& out,
                                          std::string& error)>
            command;
    };

    ScriptRunner(Engine& engine, GameDriver& driver, Hooks hooks, std::ostream& out, std::ostream& err)
        : engine_(engine), driver_(driver), hooks_(std::move(hooks)), out_(out), err_(err) {}

    /// Runs the whole script; 0 on success, 2 on the first error (the rest is skipped).
    int Run(std::istream& script);
    [[nodiscard]] bool HasQuit() const noexcept { return quit_; }

private:
    bool Execute(const std::string& line, int lineNumber);
    bool Fail(int lineNumber, const std::string& message);

    Engine& engine_;
    GameDriver& driver_;
    Hooks hooks_;
    std::ostream& out_;
    std::ostream& err_;
    bool booted_ = false;
    bool quit_ = false;
};

}  // namespace engine
