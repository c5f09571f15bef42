#pragma once
#include "engine/core/Subsystem.h"

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

enum class SystemLanguage { English, ChineseSimplified, ChineseTraditional, Chinese, Japanese, Other };

/// Application services the game asks of its host: language, data folder, device flags,
/// screen, quitting and links. One per engine (a subsystem); the window backend and the
/// headless driver fill it in.
struct Application : Subsystem {
    static constexpr int frameRank = subsystem_rank::application;
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::filesystem::path dataPath;  ///< the player's data folder
    bool isEditor = true;            ///< desktop runs as the editor unless told it is a device
    bool quitRequested = false;
    int screenWidth = 540;           ///< pixels; the window updates it on resize
    int screenHeight = 960;
    bool keepAwake = true;           ///< the screen saver stays off while the window runs

    /// Replaces how links are opened (tests, headless runs); returns whether it was opened.
    std::function<bool(const std::string& url)> openUrlHandler;
    /// The last link the game asked to open (also when the handler refused it).
    std::string lastOpenedUrl;

    /// Asks the host to end the game after this frame.
    void Quit() noexcept { quitRequested = true; }
    /// Opens `url` with the desktop's handler (xdg-open, started directly: no shell sees the
    /// text). Refuses empty links, links starting with '-' and links with control characters.
    bool OpenUrl(const std::string& url);
    /// Changes the screen size the cameras and the UI see (the window calls it on resize).
    void SetScreenSize(int width, int height) noexcept {
        screenWidth = width > 0 ? width : 1;
        screenHeight = height > 0 ? height : 1;
    }

    /// True when `url` may be handed to the desktop's link handler.
    [[nodiscard]] static bool IsSafeUrl(const std::string& url);
    /// The system language from the environment's locale (LC_ALL, LC_MESSAGES, LANG).
    [[nodiscard]] static SystemLanguage DetectSystemLanguage();
    /// `$XDG_DATA_HOME/bulwark`, else `~/.local/share/bulwark`.
    [[nodiscard]] static std::filesystem::path DefaultDataPath();
};

}  // namespace engine
