/*
 * Clears the stored preferences between two lives of the active scene and leaves a one-shot
 * request for a notice in a process flag. `WipeSaveAndReload` sets that flag and `TakeWipeNotice`
 * consumes it.
 */
#include "game/foundation/devpanels/SaveWipe.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/GamePrefs.h"

namespace bulwark {

namespace {
constexpr const char* kNoticeFlag = "SaveWipe.notice";
}

void WipeSaveAndReload(bool showNotice) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    GamePrefs::HoldWrites(true);
    e->GetScenes().ReloadActiveScene([e, showNotice] {
        engine::Prefs& prefs = e->GetPrefs();
        prefs.DeleteAll();
        prefs.Flush();
        GamePrefs::HoldWrites(false);
        e->ProcessFlag(kNoticeFlag) = showNotice;
        engine::LogLine(engine::LogLevel::Info) << "developer panels: the save was wiped; the scene starts again from defaults";
    });
}

bool TakeWipeNotice() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return false;
    bool& flag = e->ProcessFlag(kNoticeFlag);
    // Reads the flag and clears it in one step, so a second call before another wipe returns
    // false.
    return std::exchange(flag, false);
}

}  // namespace bulwark
