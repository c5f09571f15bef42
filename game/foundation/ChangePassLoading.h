#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>

namespace engine {
struct AsyncOperation;
class RectTransform;
class Slider;
}  // namespace engine

namespace bulwark {

/// The curtain for later scene changes: each time it is switched on, two panels slide shut
/// (1 s, real time), then a bar follows the background load of `nextScence`, and the scene
/// switches in 0.5 s of real time after the bar shows full. It works while the game is paused.
class ChangePassLoading : public engine::Behaviour {
public:
    static constexpr float kCloseSeconds = 1.0f;
    static constexpr float kFinishSeconds = 0.5f;

    engine::Handle<engine::RectTransform> left;   ///< the left panel (rests off to the side)
    engine::Handle<engine::RectTransform> right;  ///< the right panel
    engine::Handle<engine::GameObject> slider;    ///< holds the bar; shown once the curtain is shut
    engine::Handle<engine::Slider> s;             ///< the bar, looked up before the first frame
    std::string nextScence = "Dero3D";            ///< the scene to load
    std::shared_ptr<engine::AsyncOperation> async;
    float progressValue = 0.0f;                   ///< the value last shown on the bar

    void OnEnable() override;
    void Start() override;

private:
    void Close(engine::RectTransform* panel, bool last);
    engine::Routine LoadScene();
    engine::Routine Finish();
};

}  // namespace bulwark
