/*
 * Registers itself as the scene's instance on Awake and turns a fort unlock into one debug log
 * line, with the level directly after the text.
 */
#include "game/foundation/FaceBookGetLog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace bulwark {

FaceBookGetLog* FaceBookGetLog::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<FaceBookGetLog>() : nullptr;
}

void FaceBookGetLog::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void FaceBookGetLog::LogUnlockFort(int level) { engine::LogLine(engine::LogLevel::Debug) << "UnlockFort" << level; }

}  // namespace bulwark
