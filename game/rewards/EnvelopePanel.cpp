#include "game/rewards/EnvelopePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace bulwark {

namespace {
// Per process, as the envelope controller's own fields will be once it drifts.
struct EnvelopeClock : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game + 101;
    float wait = 20.0f;  // the first envelope comes 20 s after the start
    bool accelerateAsked = false;
};
EnvelopeClock& Clock() { return engine::Engine::Current()->Get<EnvelopeClock>(); }
}  // namespace

void EnvelopePanel::setTime(float delay) { Clock().wait = delay; }
void EnvelopePanel::doDelay() { Clock().accelerateAsked = true; }
void EnvelopePanel::ToCommentPop() {}
float EnvelopePanel::Wait() noexcept { return Clock().wait; }
bool EnvelopePanel::AccelerateAsked() noexcept { return Clock().accelerateAsked; }

}  // namespace bulwark
