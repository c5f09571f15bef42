#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}  // namespace engine

namespace bulwark {

/// A tap mark of the battle (pool "circle"): it grows and fades, and goes back to its pool
/// 0.5 s later.
class BattleCircle : public engine::Behaviour {
public:
    engine::Handle<engine::Image> image;

    void OnEnable() override;
};

}  // namespace bulwark
