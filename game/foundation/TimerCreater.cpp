/*
 * Instantiates a template on the first Awake that has one to make, using a flag kept by the engine
 * for the whole process so that later copies of this component do nothing.
 */
#include "game/foundation/TimerCreater.h"

#include "engine/core/Engine.h"
#include "engine/resources/Templates.h"

namespace bulwark {

namespace {
constexpr const char* kUsedFlag = "TimerCreater.IsHaveUsed";
}

bool TimerCreater::IsHaveUsed() {
    auto* e = engine::Engine::Current();
    return e && e->ProcessFlag(kUsedFlag);
}

void TimerCreater::Awake() {
    auto* e = engine::Engine::Current();
    // Held by reference, so the assignment below changes the engine's flag itself.
    bool& used = e->ProcessFlag(kUsedFlag);
    if (used || CloneTemp.empty()) return;
    const auto* t = GetTransform();
    engine::GameObject* made = e->GetTemplates().Instantiate(CloneTemp, t->GetPosition(), t->GetRotation());
    used = true;
    if (!made) return;
    clone = made;
    e->DontDestroyOnLoad(made);
}

}  // namespace bulwark
