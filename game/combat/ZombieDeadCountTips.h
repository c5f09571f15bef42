#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <glm/vec4.hpp>

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace bulwark {

/// The on-screen total of zombies killed: it counts up (0.3 s, real time) with a pulse at
/// every kill, turns `ExtraColor` while a jump of more than 4 counts up, and its frame is 40
/// units wide per digit. It carries the milestone chests' red dot (`tips`).
///
/// It is the kill event's one handler (`DataManager::onDeadZombieValueChanged`), taken
/// before its first frame; the chests' table is loaded then too. When it goes (quit, scene
/// change) it saves the counters and the chests' states.
class ZombieDeadCountTips : public engine::Behaviour {
public:
    static constexpr float kDigitWidth = 40.0f;
    static constexpr float kFrameHeight = 100.0f;

    /// The scene's counter; null outside the main scene.
    [[nodiscard]] static ZombieDeadCountTips* Instance();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

    /// The kill event: counts the shown total up to `num`.
    void OnDeadValueChanged(int num);
    /// Shows the red dot when a milestone chest can be claimed, else hides it.
    void CheckBox();
    /// Shows the red dot.
    void ShowRedPoint();

    engine::Handle<engine::RectTransform> parent;  ///< the frame, sized with the text
    engine::Handle<engine::RectTransform> sub;     ///< the text's own rect (taken at the start)
    engine::Handle<engine::Text> CountTxt;         ///< the shown total
    bool changeColor = false;                      ///< the current count-up jumps by more than 4
    glm::vec4 InitColor{1.0f};                     ///< the text's colour
    glm::vec4 ExtraColor{1.0f, 0.25f, 0.2f, 1.0f}; ///< its colour while a large jump counts up
    engine::Handle<engine::GameObject> tips;       ///< the milestone chests' red dot

private:
    void Fit(int num);
    void Show(float value);
    void Pulse();

    float shown_ = 0.0f;       ///< the value the text shows
    bool colouring_ = false;   ///< this count-up's turn to `ExtraColor` has started
    engine::MemberSubscription countersChanged_;  ///< re-tests the milestones at every counter change
};

}  // namespace bulwark
