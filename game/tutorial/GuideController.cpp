#include "game/tutorial/GuideController.h"

#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

namespace bulwark {

GuideController* GuideController::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GuideController>() : nullptr;
}

void GuideController::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void GuideController::NextStep() {
    // The guides' steps arrive with the tutorial; until then no guide is ever running.
    if (!IsGuideRunning()) return;
}

void GuideController::Describe(nlohmann::json& out) const { out["guideIndex"] = guideIndex; }

}  // namespace bulwark
