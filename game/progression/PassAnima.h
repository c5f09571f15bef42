#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace bulwark {

/// The level-pass curtain, played each time the level bars swap: the forts fade out and
/// back, two black bands close over the screen from the top (a third of it) and the bottom
/// (two thirds) and open again, and a full-screen veil darkens and clears, all in game time
/// over one second. Enabling its object plays it; at the end it switches itself off.
class PassAnima : public engine::Behaviour {
public:
    static constexpr float kHalf = 0.5f;       ///< the bands' and the veil's way in, and out
    static constexpr float kFortFade = 0.8f;   ///< the forts fade out ..
    static constexpr float kFortBack = 0.2f;   ///< .. and come back

    engine::Handle<engine::RectTransform> blackUp;    ///< rests just above the screen
    engine::Handle<engine::RectTransform> blackDown;  ///< rests just below it
    engine::Handle<engine::Image> image;              ///< the veil, clear at rest
    std::vector<engine::Handle<engine::GameObject>> forts;  ///< the forts of the last play

    /// Switches the curtain's object on (again), which plays it.
    void Play();

    void OnEnable() override;
    void OnDisable() override;

private:
    void FadeForts();
    void Band(engine::RectTransform* band, float rest, float by);

    bool restKnown_ = false;
    float upRest_ = 0.0f, downRest_ = 0.0f;  ///< the bands' local heights at rest
};

}  // namespace bulwark
