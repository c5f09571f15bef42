#pragma once
#include <optional>
#include <string>
#include <vector>

namespace bulwark::app {

/// The command line (see README "Command line").
struct Options {
    bool headless = false;
    double seconds = -1.0;  ///< headless: run this long when no script is given
    std::string script;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string lang;        ///< zh | en | tc, overrides the system language
    std::string now;         ///< YYYY-MM-DDTHH:MM:SS local wall clock at start
    std::string screenshot;  ///< save a frame to this PNG and exit
    double after = 3.0;      ///< seconds before the screenshot
    bool gallery = false;
    bool flatBoard = false;  ///< --flat-board: the flat board's own scene instead of the game
    bool window = false;  ///< --window: run the script in the window instead of headless
    std::string platform = "editor";  ///< editor | device
    std::string ads;                  ///< headless device answers: yes | no
    bool network = true;              ///< --network off: every network-time request fails
    std::string hostConfig;           ///< device: the desktop host's ad scene (JSON) instead of the built-in one
    std::string font;
    int width = 540;   ///< --size: the window's (or headless screen's) pixels
    int height = 960;
    bool help = false;
};

/// Parses argv; on a bad option writes the reason to `error` and returns nullopt.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace bulwark::app
