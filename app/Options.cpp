/*
 * Turns the command line into an Options value and holds the help text that goes with it.
 * ParseOptions walks the arguments once, checking numbers and fixed choices as it meets them, and
 * stops at the first bad one with a reason in `error` and no options. Only after the walk does it
 * settle what depends on several options together, so their order on the command line does not
 * matter there. The caller is expected to pass an empty `error`, because two of the branches test
 * it to decide which message to keep.
 */
#include "app/Options.h"

#include <charconv>

namespace bulwark::app {

// The list is kept by hand, apart from the comparisons in ParseOptions, so an option added or
// renamed there has to be changed here too.
const char* Usage() {
    return "usage: bulwark [options]\n"
           "  --headless            run without a window (fixed 1/60 s frames)\n"
           "  --seconds N           headless: run N seconds of frames, then quit\n"
           "  --script FILE         headless: run a script of commands (see README)\n"
           "  --window              run the script in the window (it may take screenshots)\n"
           "  --data-dir DIR        where the save lives (default $XDG_DATA_HOME/bulwark)\n"
           "  --seed N              fix the random numbers\n"
           "  --lang zh|en|tc       play in this language unless the save holds a choice\n"
           "  --now YYYY-MM-DDTHH:MM:SS   the wall clock at start (local time)\n"
           "  --screenshot FILE.png save a frame after --after SECONDS (default 3) and exit\n"
           "  --gallery             show every model and effect for review\n"
           "  --flat-board          play the flat board's own scene instead of the game\n"
           "  --platform editor|device   how ads are answered (default editor: at once)\n"
           "  --ads yes|no          headless device: whether ads are watched\n"
           "  --network on|off      off: every network-time request fails (default on)\n"
           "  --host-config FILE    device: the desktop host's ad scene (JSON) instead of the built-in one\n"
           "  --font FILE           the font file to draw texts with\n"
           "  --size WxH            the screen in pixels, window or headless (default 540x960)\n";
}

namespace {
// Succeeds only if the number uses up the whole string: "2.5" and "1e2" pass, while "3s", "+3" and
// an empty string fail. `out` may already hold the 3 of "3s" when this returns false, so callers
// must drop it on failure.
bool ToDouble(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// A valued option given twice keeps its last value. Values are written straight into `o` before
// they are checked, which does no harm because a failed check returns nullopt and `o` is dropped.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves `i` onto it, so the loop's own ++i then
        // steps past it. The argument is not examined: in "--script --window" the script's name
        // becomes "--window".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--gallery") o.gallery = true;
        else if (a == "--flat-board") o.flatBoard = true;
        else if (a == "--window") o.window = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--seconds") {
            // Negative values are refused because -1 is the default that means "not given"; 0 is
            // accepted.
            if (!value(v) || !ToDouble(v, o.seconds) || o.seconds < 0) {
                // If the value was absent, `error` already says so, and that more exact message is
                // kept.
                if (error.empty()) error = "--seconds needs a number";
                return std::nullopt;
            }
        } else if (a == "--after") {
            if (!value(v) || !ToDouble(v, o.after) || o.after < 0) {
                if (error.empty()) error = "--after needs a number";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            int w = 0, h = 0;
            // `mid` is where the width must end: at the 'x', or at the end of the text when there
            // is none. For "540x960" it points at index 3, giving w = 540 and h = 960.
            const char* mid = v.data() + (x == std::string::npos ? v.size() : x);
            const auto [p1, e1] = std::from_chars(v.data(), mid, w);
            // Without an 'x' there is nothing after `mid` to read, so a failed result is made by
            // hand instead of parsing from mid + 1.
            const auto [p2, e2] = x == std::string::npos ? std::from_chars_result{mid, std::errc::invalid_argument}
                                                         : std::from_chars(mid + 1, v.data() + v.size(), h);
            // Comparing p1 and p2 with the expected ends rejects leftovers such as "540x960px".
            // Both limits are inclusive, so 16x8192 passes.
            if (e1 != std::errc() || p1 != mid || e2 != std::errc() || p2 != v.data() + v.size() || w < 16 || h < 16 ||
                w > 8192 || h > 8192) {
                error = "--size takes WIDTHxHEIGHT in pixels (16 to 8192 each)";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!value(v)) return std::nullopt;
            // Parsing into an unsigned type refuses a minus sign, and a number too large for it
            // sets `ec`. A seed of 0 is valid, since the optional tells it apart from no seed.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (ec != std::errc() || p != v.data() + v.size()) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
        else if (a == "--now") { if (!value(o.now)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
        else if (a == "--font") { if (!value(o.font)) return std::nullopt; }
        else if (a == "--host-config") { if (!value(o.hostConfig)) return std::nullopt; }
        else if (a == "--lang") {
            if (!value(o.lang)) return std::nullopt;
            if (o.lang != "zh" && o.lang != "en" && o.lang != "tc") {
                error = "--lang takes zh, en or tc";
                return std::nullopt;
            }
        } else if (a == "--platform") {
            if (!value(o.platform)) return std::nullopt;
            if (o.platform != "editor" && o.platform != "device") {
                error = "--platform takes editor or device";
                return std::nullopt;
            }
        } else if (a == "--network") {
            if (!value(v)) return std::nullopt;
            if (v != "on" && v != "off") {
                error = "--network takes on or off";
                return std::nullopt;
            }
            o.network = v == "on";
        } else if (a == "--ads") {
            if (!value(o.ads)) return std::nullopt;
            if (o.ads != "yes" && o.ads != "no") {
                error = "--ads takes yes or no";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // A script without --window runs headless, and so does a run given --seconds, even 0 or
    // together with --window. This is why main can read `headless` alone to choose the way to run.
    if ((!o.script.empty() && !o.window) || o.seconds >= 0) o.headless = true;
    if (o.window && o.script.empty()) {
        error = "--window runs a --script in the window";
        return std::nullopt;
    }
    return o;
}

}  // namespace bulwark::app
