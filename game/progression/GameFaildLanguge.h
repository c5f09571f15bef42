#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace bulwark {

/// The lose pop. While it shows, the barrier is frozen and an empty bar does not fire; when
/// it hides, the barrier starts refilling. It shows the loss counter (1..10) and closes by
/// itself after a moment of real time, or at a tap.
class GameFaildLanguge : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2.5f;

    float fillFrom = 0.0f;  ///< the counter bar's fill when shown (v / 10)
    float fill = 0.0f;      ///< its fill now, reaching (v + 1) / 10 in 1 s
    int number = 1;         ///< the counter shown (v + 1)
    engine::Handle<engine::Image> fillImage;  ///< the counter bar, when the pop has one
    engine::Handle<engine::Text> numText;     ///< the counter's label ("3/10"), when the pop has one
    /// One child per language (Chinese, English, Traditional Chinese, in the order of the
    /// stored " LANGUAGE_KEY"); the pop shows only the chosen language's.
    engine::Handle<engine::GameObject> Languages;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(const engine::PointerEvent&) override;
    void Describe(nlohmann::json& out) const override;

    /// Shows loss number `v` + 1 of ten.
    void SetTimes(int v);

private:
    engine::Routine CloseLater();
    float fillTime_ = 1.0f;
};

}  // namespace bulwark
