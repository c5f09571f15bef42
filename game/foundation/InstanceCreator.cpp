/*
 * Instantiates a list of templates on the first Awake in the process and marks them to survive
 * scene changes, using an engine-held flag to skip later runs.
 */
#include "game/foundation/InstanceCreator.h"

#include "engine/core/Engine.h"
#include "engine/resources/Templates.h"

namespace bulwark {

namespace {
constexpr const char* kUsedFlag = "InstanceCreator.IsHaveUsed";
}

InstanceCreator* InstanceCreator::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<InstanceCreator>() : nullptr;
}

bool InstanceCreator::IsHaveUsed() {
    auto* e = engine::Engine::Current();
    return e && e->ProcessFlag(kUsedFlag);
}

void InstanceCreator::Awake() {
    auto* e = engine::Engine::Current();
    e->RegisterInstance(this);
    // This is a reference to the engine's flag, so the assignment at the end of the method is what
    // later creators see.
    bool& used = e->ProcessFlag(kUsedFlag);
    if (used) return;
    const auto* t = GetTransform();
    for (const std::string& path : instances) {
        engine::GameObject* made = e->GetTemplates().Instantiate(path, t->GetPosition(), t->GetRotation());
        if (!made) continue;
        clone = made;
        e->DontDestroyOnLoad(made);
    }
    used = true;
}

}  // namespace bulwark
