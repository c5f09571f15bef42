/*
 * Opens links through the desktop, picks a language from the locale environment and chooses the
 * data folder. A link is checked before it goes to openUrlHandler if one is set, or otherwise to a
 * detached xdg-open process.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

/// Starts `xdg-open url` detached: the child forks again and exits, so the grandchild is
/// adopted by init and never lingers as a zombie of ours.
bool LaunchDesktopOpener(const std::string& url) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            char program[] = "xdg-open";
            char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};
            execvp(program, argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // Reaps the short-lived first child, retrying when a signal interrupts the wait. Its exit code
    // says nothing about whether xdg-open itself started.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool Application::IsSafeUrl(const std::string& url) {
    // A leading dash would be read by the opener as an option. The loop's unsigned char lets UTF-8
    // bytes from 0x80 up pass.
    if (url.empty() || url.front() == '-') return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

bool Application::OpenUrl(const std::string& url) {
    // Recorded before the check, so a refused link is stored too.
    lastOpenedUrl = url;
    if (!IsSafeUrl(url)) {
        LogLine(LogLevel::Warning) << "not opening a malformed link (" << url.size() << " bytes)";
        return false;
    }
    if (openUrlHandler) return openUrlHandler(url);
    LogLine(LogLevel::Info) << "opening " << url;
    return LaunchDesktopOpener(url);
}

SystemLanguage Application::DetectSystemLanguage() {
    const char* value = nullptr;
    // The first non-empty variable wins, in the precedence POSIX gives them; an empty one counts
    // as unset.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            value = v;
            break;
        }
    if (!value) return SystemLanguage::English;
    const std::string_view locale(value);
    // zh_TW.UTF-8 gives Traditional, while zh_CN or a bare zh falls through to Simplified.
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
