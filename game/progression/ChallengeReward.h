#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

namespace bulwark {

/// The reward pop after the re-challenge boss: 1.2 times the gold of the last boss reward,
/// claimed with one tap. Open, it pauses the game.
class ChallengeReward : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "UI/ChallengeReward";

    engine::Handle<engine::Text> awardText;
    engine::Handle<engine::GameObject> bg;

    void Start() override;
    /// The claim (no video): pays through the progress bar and closes.
    void OnAdPressed();

private:
    bool gone_ = false;
};

}  // namespace bulwark
