#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The social network's start-up, hide and pause notices; none does anything.
class FacebookManager : public engine::Behaviour {
public:
    void InitCallback() {}
    void OnHideUnity(bool isGameShown) {}
    void OnApplicationPause(bool pauseStatus) override {}
};

}  // namespace bulwark
