#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace bulwark {

/// The battle intro: both name plates fly in, the start caption shows and the bricks start
/// (about 1.8 s after it is shown); a hint shows to new battle players.
class BattleAnima : public engine::Behaviour {
public:
    /// Player integrals up to this one see the hint.
    static constexpr int kTipIntegral = 230;

    engine::Handle<engine::Image> mask;
    engine::Handle<engine::GameObject> ioName;
    engine::Handle<engine::GameObject> myName;
    engine::Handle<engine::GameObject> ioPos;
    engine::Handle<engine::GameObject> myPos;
    engine::Handle<engine::Text> start;
    engine::Handle<engine::GameObject> tip;

    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

private:
    void OpponentArrived();
    void PlayerArrived();
    void Begin();
};

/// A rotation punch of 5° about z, once every 1.3 s while shown.
class Punch : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bulwark
