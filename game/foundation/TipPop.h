#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace bulwark {

/// Toasts: short messages that rise, fade in, hold, fade out and go, on real time, without
/// blocking input or pausing the game. Raised with one static call and a localisation key
/// (or a text already translated, which shows unchanged).
class TipPop : public engine::Behaviour {
public:
    /// The toast template, and the second one raised under a parent of the caller's.
    static constexpr const char* kTemplate = "Tips";
    static constexpr const char* kEffectTemplate = "Prefabs/Effects/Tips";

    [[nodiscard]] static TipPop* Instance();
    void Awake() override;

    /// A toast of `str` as the last child of "Canvas"; `time` is not used. Skipped with a
    /// log line when the scene has no "Canvas". Returns the toast, or null.
    static engine::GameObject* GenerateTip(std::string_view str, float time = 0.0f);
    static engine::GameObject* GenerateTip(std::string_view str, float time, const glm::vec3& pos);
    /// 1: "NoDiamond"; 2: "NetBad"; any other code: no toast.
    static engine::GameObject* GenerateStarTip(int type);
    /// The full-board toast ("FortFull").
    engine::GameObject* ShowFull();
    /// A toast from the second template under `parent` (local position 0, scale 1, no rotation).
    static engine::GameObject* UpController(std::string_view value, engine::Transform* parent);
};

}  // namespace bulwark
