#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"

#include <string>

namespace bulwark {

/// Plays an animation on demand (developer builds): the clip `aniName`, or the default one.
class TestAnimation : public engine::Behaviour {
public:
    engine::Handle<engine::Animator> animation;
    std::string aniName;
    std::string defaultName;  ///< the clip the animator starts with

    void PlayAniamtion();
    void PlayDefaultAnimation();
};

/// Stretches a line from `start` to `end` when it is created (developer builds).
class TestLineRenderer : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> start;
    engine::Handle<engine::GameObject> end;
    engine::Handle<engine::LineRenderer> lineRenderer;

    void Start() override;
};

}  // namespace bulwark
