/*
 * Filters the module's developer log lines by the openLog switch and sends them either to the ad
 * platform or to the engine's log. Without a module state the switch reads as off, yet the
 * formatted logE still writes, because it skips the check and Write then falls back to ModuleLog.
 */
#include "admodule/LogHelper.h"

#include "admodule/AdModuleState.h"
#include "admodule/IPlat.h"
#include "admodule/ModuleLog.h"
#include "admodule/PlatManager.h"

namespace bulwark::ads {

namespace {

void Write(bool error, std::string_view text) {
    AdModuleState* s = AdModuleState::Find();
    if (s && s->useSDKLog) {
        // The platform's log bypasses ModuleLog, so keys are blanked here. Without a platform the
        // line is dropped, not sent to the engine's log.
        if (IPlat* plat = PlatManager::CurrentPlat()) plat->log(ModuleLog::Redact(text));
        return;
    }
    error ? ModuleLog::Error(text) : ModuleLog::Info(text);
}

}  // namespace

void LogHelper::logI(std::string_view text) {
    if (IsOpen()) Write(false, text);
}

void LogHelper::logI(std::string_view format, std::initializer_list<std::string> values) {
    if (IsOpen()) Write(false, FormatLine(format, values));
}

void LogHelper::logE(std::string_view text) {
    if (IsOpen()) Write(true, text);
}

void LogHelper::logE(std::string_view format, std::initializer_list<std::string> values) {
    Write(true, FormatLine(format, values));
}

void LogHelper::SetOpenLog(bool open) {
    if (AdModuleState* s = AdModuleState::Find()) s->openLog = open;
}

bool LogHelper::IsOpen() {
    AdModuleState* s = AdModuleState::Find();
    return s && s->openLog;
}

}  // namespace bulwark::ads
