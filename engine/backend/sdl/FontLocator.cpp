/*
 * Chooses a font file by trying sources in order of preference and returning the first that names
 * a regular file. A bad explicit path or environment setting is logged and the search goes on, so
 * callers need to handle only an empty result.
 */
#include "engine/backend/sdl/FontLocator.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string FontconfigMatch(const std::string& pattern) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat) {
        // Both substitutions must run before matching, as they fill in the configured rules and
        // default values the match relies on.
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &result)) {
            FcChar8* path = nullptr;
            // The path belongs to `match`, so it is copied into the string before the pattern is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return file;
}

std::string LocateFont(const std::string& explicitPath) {
    std::error_code ec;
    // The error_code overload makes a failed lookup count as unusable instead of throwing.
    auto usable = [&](const std::string& p) { return !p.empty() && std::filesystem::is_regular_file(p, ec); };
    if (!explicitPath.empty()) {
        if (usable(explicitPath)) return explicitPath;
        LogLine(LogLevel::Warning) << "font " << explicitPath << " cannot be read; looking for the default one";
    }
    if (const char* env = std::getenv("BULWARK_FONT"); env && *env) {
        if (usable(env)) return env;
        LogLine(LogLevel::Warning) << "BULWARK_FONT=" << env << " cannot be read; looking for the default one";
    }
    // fontconfig always answers with something; only take a Chinese-capable face.
    const std::string wqy = FontconfigMatch("WenQuanYi Micro Hei");
    if (usable(wqy) && wqy.find("wqy") != std::string::npos) return wqy;
    const std::string zh = FontconfigMatch("sans:lang=zh-cn");
    if (usable(zh)) {
        LogLine(LogLevel::Info) << "WenQuanYi Micro Hei not found; drawing texts with " << zh;
        return zh;
    }
    LogLine(LogLevel::Warning) << "no font found (install fonts-wqy-microhei or pass --font FILE)";
    return {};
}

}  // namespace engine
