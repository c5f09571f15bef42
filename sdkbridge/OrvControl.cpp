/*
 * Picks the editor or the Android implementation of each of the four modules and keeps it in the
 * shared BridgeState. The get...Impl methods build their object on the first call, asking IsEditor
 * which kind to make. The state owns the object, so callers hold borrowed pointers, and the choice
 * is not revisited while that object exists.
 */
#include "sdkbridge/OrvControl.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "sdkbridge/BridgeState.h"
#include "sdkbridge/android/Analy_GP.h"
#include "sdkbridge/android/Log_GP.h"
#include "sdkbridge/android/Push_GP.h"
#include "sdkbridge/android/User_GP.h"
#include "sdkbridge/editor/Analy_Editor.h"
#include "sdkbridge/editor/Log_Editor.h"
#include "sdkbridge/editor/Push_Editor.h"
#include "sdkbridge/editor/User_Editor.h"

namespace bulwark::sdk {

bool OrvControl::IsEditor() {
    BridgeState* s = GetBridgeState();
    // Without a state the answer is true and nothing is cached, so a later call that finds a state
    // still reads the application's flag.
    if (!s) return true;
    if (!s->editor) s->editor = engine::Engine::Current()->Get<engine::Application>().isEditor;
    return *s->editor;
}

IPush* OrvControl::getPushImpl() {
    BridgeState* s = GetBridgeState();
    if (!s) return nullptr;
    if (!s->pushImpl) {
        if (IsEditor()) s->pushImpl = std::make_unique<Push_Editor>();
        else s->pushImpl = std::make_unique<Push_GP>();
    }
    return s->pushImpl.get();
}

IUser* OrvControl::getUserImpl() {
    BridgeState* s = GetBridgeState();
    if (!s) return nullptr;
    if (!s->userImpl) {
        if (IsEditor()) s->userImpl = std::make_unique<User_Editor>();
        else s->userImpl = std::make_unique<User_GP>();
    }
    return s->userImpl.get();
}

ILog* OrvControl::getLogImpl() {
    BridgeState* s = GetBridgeState();
    if (!s) return nullptr;
    if (!s->logImpl) {
        if (IsEditor()) s->logImpl = std::make_unique<Log_Editor>();
        else s->logImpl = std::make_unique<Log_GP>();
    }
    return s->logImpl.get();
}

IAnaly* OrvControl::getAnalyImpl() {
    BridgeState* s = GetBridgeState();
    if (!s) return nullptr;
    if (!s->analyImpl) {
        if (IsEditor()) s->analyImpl = std::make_unique<Analy_Editor>();
        else s->analyImpl = std::make_unique<Analy_GP>();
    }
    return s->analyImpl.get();
}

QPlatType OrvControl::GetPlat() {
    BridgeState* s = GetBridgeState();
    return s ? s->plat : QPlatType::GP;
}

const char* PlatName(QPlatType plat) noexcept {
    switch (plat) {
        case QPlatType::GP: return "GP";
        case QPlatType::IOS: return "IOS";
        case QPlatType::CN: return "CN";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it gets
    // the same name as GP.
    return "GP";
}

}  // namespace bulwark::sdk
