/*
 * Turns the lines of a text script into calls on the GameDriver and the engine. Run strips
 * comments, skips blank lines and hands the rest to Execute, which offers each line to the game's
 * command hook before trying the built-in commands. Errors go through Fail, whose false result
 * travels back up through Execute and stops Run. The booted_ and quit_ flags belong to the object,
 * so they carry over from one Run call to the next.
 */
#include "engine/testing/ScriptRunner.h"

#include "engine/core/Engine.h"
#include "engine/testing/GameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// Runs of whitespace count as one separator, so no word is empty.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The whole string must be used up: "1.5x" and an empty string fail. from_chars ignores the
// locale, so the decimal sign is a point everywhere. It also accepts "inf" and "nan", which a
// caller needing a finite number must rule out. `out` has meaning only when this returns true.
bool ParseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// One JSON line of a print. Keys and texts come from the script and the save, which may hold
// bytes that are not UTF-8: those print as U+FFFD instead of ending the run.
std::string JsonLine(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// "12.5" fails because parsing stops at the point, and a number too large for int fails instead of
// wrapping.
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // script.
        ++number;
        // The cut happens wherever the '#' stands, even inside the value of `set` or the text of
        // `type`, so neither can contain one.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // Blank: only what splits words (a line of vertical tabs or form feeds has no command).
        if (line.find_first_not_of(" \t\r\n\v\f") == std::string::npos) continue;
        // Tested after the blank check, so comments and empty lines may still follow quit.
        if (quit_) {
            Fail(number, "nothing may follow quit");
            return 2;
        }
        if (!Execute(line, number)) return 2;
    }
    return 0;
}

bool ScriptRunner::Fail(int lineNumber, const std::string& message) {
    err_ << "script line " << lineNumber << ": " << message << std::endl;
    return false;
}

// The line must hold at least one word, which Run's blank check ensures; otherwise w[0] would not
// exist.
bool ScriptRunner::Execute(const std::string& line, int n) {
    const auto w = Split(line);
    const std::string& cmd = w[0];
    // The hook comes first, so a game can replace a built-in command. An empty optional falls
    // through to the commands below.
    if (hooks_.command) {
        std::string error;
        if (auto done = hooks_.command(w, line, out_, error)) return *done ? true : Fail(n, error);
    }
    // `count` includes the command word itself: need(2) means one argument.
    auto need = [&](std::size_t count) {
        return w.size() == count ? true : Fail(n, "'" + cmd + "' takes " + std::to_string(count - 1) + " argument(s)");
    };
    if (cmd == "set") {
        // The value is the rest of the line after the type, so strings may hold blanks.
        if (w.size() < 4) return Fail(n, "usage: set KEY int|float|string VALUE");
        const std::string& key = w[1];
        const std::string& type = w[2];
        // The search starts behind the key, so in `set int_count int 5` the type is not found
        // inside the key.
        const auto typePos = line.find(type, line.find(key) + key.size());
        // Four words are ensured above, so there is a value to find. `set title string Big Red
        // Car` stores "Big Red Car" with its inner blanks. Trailing blanks and the '\r' of a CRLF
        // line are cut next, or ParseInt would reject "5 ".
        std::string value = line.substr(line.find_first_not_of(" \t", typePos + type.size()));
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        Prefs& prefs = engine_.GetPrefs();
        if (type == "int") {
            int v;
            if (!ParseInt(value, v)) return Fail(n, "not an int: " + value);
            prefs.SetInt(key, v);
        } else if (type == "float") {
            double v;
            if (!ParseDouble(value, v)) return Fail(n, "not a float: " + value);
            prefs.SetFloat(key, v);
        } else if (type == "string") {
            prefs.SetString(key, value);
        } else {
            return Fail(n, "unknown type '" + type + "' (int, float or string)");
        }
        // Flushed for each line, so a value does not depend on the script getting as far as quit.
        prefs.Flush();
        return true;
    }
    if (cmd == "boot") {
        if (!need(1)) return false;
        if (booted_) return Fail(n, "boot runs once per process");
        // Set before the hook runs, so a failed boot cannot be tried again either.
        booted_ = true;
        if (!hooks_.boot || !hooks_.boot(driver_)) return Fail(n, "boot failed: the main scene did not come up");
        return true;
    }
    if (cmd == "run" || cmd == "realtime") {
        if (!need(2)) return false;
        double s;
        // NaN, infinities and spans past a year are no time a script can mean.
        if (!ParseDouble(w[1], s) || !std::isfinite(s) || s < 0 || s > kMaxScriptSeconds)
            return Fail(n, "not a number of seconds from 0 to " + std::to_string(static_cast<long>(kMaxScriptSeconds)) + ": " + w[1]);
        // `run 2` steps 120 frames; `realtime 2` moves the clock and steps none.
        if (cmd == "run")
            driver_.RunSeconds(s);
        else
            driver_.AdvanceRealTime(s);
        return true;
    }
    if (cmd == "pause" || cmd == "resume") {
        if (!need(1)) return false;
        cmd == "pause" ? driver_.Pause() : driver_.Resume();
        return true;
    }
    if (cmd == "tap" || cmd == "press") {
        if (!need(2)) return false;
        const bool ok = cmd == "tap" ? driver_.Tap(w[1]) : driver_.Press(w[1]);
        return ok ? true : Fail(n, "no object '" + w[1] + "'");
    }
    if (cmd == "show") {
        if (!need(2)) return false;
        // Find returns inactive objects too, which this command depends on.
        GameObject* go = driver_.Find(w[1]);
        if (!go) return Fail(n, "no object '" + w[1] + "'");
        go->SetActive(true);
        driver_.RunFrames(1);
        return true;
    }
    if (cmd == "type") {
        // The text is the rest of the line after the path, typed into the field as keys would.
        if (w.size() < 3) return Fail(n, "usage: type PATH TEXT");
        GameObject* go = driver_.Find(w[1]);
        if (!go) return Fail(n, "no object '" + w[1] + "'");
        auto* field = go->GetComponent<InputField>();
        if (!field) return Fail(n, "'" + w[1] + "' is no text field");
        // Each search starts where the last one ended: command, path, text. Without the first
        // step, a path such as "e" would be found inside the word "type".
        std::string text = line.substr(line.find_first_not_of(" \t", line.find(w[1], line.find(cmd) + cmd.size()) + w[1].size()));
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
        // The text goes in between activation and deactivation, as when a player enters the field,
        // types and leaves it.
        field->ActivateInputField();
        field->ProcessTextInput(text);
        field->DeactivateInputField();
        driver_.RunFrames(1);
        return true;
    }
    if (cmd == "key") {
        if (!need(2)) return false;
        return driver_.PressKey(w[1]) ? true : Fail(n, "no key '" + w[1] + "'");
    }
    if (cmd == "tapgui") {
        // The label has to be a single word: `tapgui New Game` counts as two arguments and is
        // refused.
        if (!need(2)) return false;
        return driver_.TapGui(w[1]) ? true : Fail(n, "no button '" + w[1] + "' in the immediate pass");
    }
    if (cmd == "release") {
        if (!need(1)) return false;
        // The result is dropped on purpose: releasing with nothing held is no error.
        driver_.Release();
        return true;
    }
    if (cmd == "drag") {
        if (!need(3)) return false;
        // Drag answers a missing end with a bare false, so both are looked up here to name the
        // missing one.
        if (!driver_.Find(w[1])) return Fail(n, "no object '" + w[1] + "'");
        if (!driver_.Find(w[2])) return Fail(n, "no object '" + w[2] + "'");
        driver_.Drag(w[1], w[2]);
        return true;
    }
    if (cmd == "print") {
        // Handled before need(3) because it is the one print that takes no name.
        if (w.size() >= 2 && w[1] == "timescale") {
            if (!need(2)) return false;
            out_ << JsonLine(nlohmann::json{{"timescale", engine_.GetClock().GetTimeScale()}}) << std::endl;
            return true;
        }
        if (!need(3)) return false;
        if (w[1] == "pref") {
            out_ << JsonLine(driver_.DescribePref(w[2])) << std::endl;
            return true;
        }
        if (w[1] == "object") {
            auto j = driver_.DescribeObject(w[2]);
            // A missing object is an error, whereas an unset preference prints with nulls.
            if (j.is_null()) return Fail(n, "no object '" + w[2] + "'");
            out_ << JsonLine(j) << std::endl;
            return true;
        }
        return Fail(n, "print takes pref KEY, object PATH or timescale");
    }
    if (cmd == "quit") {
        if (!need(1)) return false;
        driver_.Quit();
        // Only the flag is set here; Run reads on, so that a later command is reported and not
        // silently ignored.
        quit_ = true;
        return true;
    }
    return Fail(n, "unknown command '" + cmd + "'");
}

}  // namespace engine
