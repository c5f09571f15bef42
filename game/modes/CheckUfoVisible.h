#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// On the UFO's model: keeps `Eventt.inCamera` true while the model is in a camera's view.
class CheckUfoVisible : public engine::Behaviour {
public:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace bulwark
