#pragma once
#include "engine/core/Subsystem.h"

#include <filesystem>
#include <string>

namespace engine {

enum class SystemLanguage { English, ChineseSimplified, ChineseTraditional, Chinese, Japanese, Other };

/// Application services the game asks of its host: language, data folder, device flags.
/// One per engine (a subsystem); the window backend and the headless driver fill it in.
struct Application : Subsystem {
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::filesystem::path dataPath;  ///< the player's data folder
    bool isEditor = true;            ///< desktop runs as the editor unless told it is a device
    bool quitRequested = false;
    int screenWidth = 540;
    int screenHeight = 960;

    /// The system language from the environment's locale (LC_ALL, LC_MESSAGES, LANG).
    [[nodiscard]] static SystemLanguage DetectSystemLanguage();
    /// `$XDG_DATA_HOME/bulwark`, else `~/.local/share/bulwark`.
    [[nodiscard]] static std::filesystem::path DefaultDataPath();
};

}  // namespace engine
