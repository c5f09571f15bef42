#include "engine/platform/Application.h"

#include <cstdlib>
#include <string_view>

namespace engine {

SystemLanguage Application::DetectSystemLanguage() {
    const char* value = nullptr;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            value = v;
            break;
        }
    if (!value) return SystemLanguage::English;
    const std::string_view locale(value);
    if (locale.starts_with("zh")) {
        if (locale.find("TW") != std::string_view::npos || locale.find("HK") != std::string_view::npos ||
            locale.find("Hant") != std::string_view::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (locale.starts_with("ja")) return SystemLanguage::Japanese;
    if (locale.starts_with("en") || locale == "C" || locale.starts_with("C.") || locale == "POSIX")
        return SystemLanguage::English;
    return SystemLanguage::Other;
}

std::filesystem::path Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "bulwark";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "bulwark";
    return std::filesystem::current_path() / "bulwark-data";
}

}  // namespace engine
