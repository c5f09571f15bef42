/*
 * Polls three tap counts against a code read once in Awake and shows the linked panel on a match.
 */
#include "game/foundation/devpanels/CheatBtn.h"

#include "game/foundation/devpanels/DeveloperSettings.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {
constexpr const char* kWatch = "CheatBtn.watch";
}

void CheatBtn::Awake() { code = DeveloperSettings::CheatCode(); }

void CheatBtn::OnEnable() { StartCheat(); }

void CheatBtn::OnDisable() { StopRoutine(kWatch); }

void CheatBtn::StartCheat() {
    // Ends an earlier watch first, so two never poll the same counts.
    StopRoutine(kWatch);
    point1 = point2 = point3 = 0;
    StartRoutine(Watch(), kWatch);
}

// Ends at the first match; opening the panel again needs a new StartCheat, which OnEnable calls.
engine::Routine CheatBtn::Watch() {
    for (;;) {
        co_await engine::WaitRealtime{0.1f};
        if (point1 == code[0] && point2 == code[1] && point3 == code[2]) break;
    }
    if (engine::GameObject* panel = cheat.Get()) panel->SetActive(true);
    cheating = false;
}

void CheatBtn::Describe(nlohmann::json& out) const {
    out["CheatBtn"] = {{"point1", point1}, {"point2", point2}, {"point3", point3}};
}

}  // namespace bulwark
