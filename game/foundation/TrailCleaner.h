#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TrailRenderer;
}

namespace bulwark {

/// Holds a trail renderer for the scene; it does nothing of its own.
class TrailCleaner : public engine::Behaviour {
public:
    engine::Handle<engine::TrailRenderer> trail;
};

}  // namespace bulwark
