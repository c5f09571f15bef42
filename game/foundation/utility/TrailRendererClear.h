#pragma once
#include "engine/core/Component.h"
#include "engine/render/TrailRenderer.h"

namespace bulwark {

/// Drops the old trail of an object switched off and on again within its trail time: the
/// trail shortens to 0.01 s for 0.02 s of game time, then gets its own length back.
class TrailRendererClear : public engine::Behaviour {
public:
    engine::TrailRenderer* rend = nullptr;
    float time = 0.0f;      ///< the trail's own length, seconds
    double hideTime = 0.0;  ///< game time it was switched off
    bool isUpdate = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace bulwark
