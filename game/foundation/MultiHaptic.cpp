/*
 * Adds one to a counter per haptic strength, kept in the current engine's FoundationState; with no
 * current engine a call is dropped and GetCounts returns zeros.
 */
#include "game/foundation/MultiHaptic.h"

#include "engine/core/Engine.h"
#include "game/foundation/FoundationState.h"

namespace bulwark {
namespace {
MultiHaptic::Counts* State() {
    auto* e = engine::Engine::Current();
    return e ? &e->Get<FoundationState>().haptics : nullptr;
}
}  // namespace

void MultiHaptic::HapticLight() {
    if (auto* c = State()) ++c->light;
}
void MultiHaptic::HapticMedium() {
    if (auto* c = State()) ++c->medium;
}
void MultiHaptic::HapticHeavy() {
    if (auto* c = State()) ++c->heavy;
}
MultiHaptic::Counts MultiHaptic::GetCounts() {
    auto* c = State();
    return c ? *c : MultiHaptic::Counts{};
}

}  // namespace bulwark
