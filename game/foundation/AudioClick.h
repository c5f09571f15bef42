#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace bulwark {

/// The click hook of a button; it does nothing beyond being registered exactly once.
class AudioClick : public engine::Behaviour {
public:
    void OnEnable() override;

private:
    engine::ListenerId listener_;
};

}  // namespace bulwark
