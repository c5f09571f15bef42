#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class RectTransform;
}

namespace bulwark {

/// The screen panel over the board: makes the level labels that float above the forts,
/// keeps each at the screen point of a world position, and puts the two unlock buttons over
/// the lockable bases.
class FortLvPanel : public engine::Behaviour {
public:
    /// The scene's panel; null outside the main scene.
    [[nodiscard]] static FortLvPanel* Instance();

    engine::Handle<engine::GameObject> lvTextTemplete;  ///< template of a level label (child "Lv" holds the text)
    engine::Handle<engine::GameObject> btnRect;         ///< template of an unlock button
    engine::Handle<engine::RectTransform> rootTrans;    ///< the panel's own rectangle
    engine::Handle<engine::GameObject> Click;           ///< marker over the first lockable base
    engine::Handle<engine::GameObject> Click1;          ///< marker over the second lockable base
    glm::vec2 pos{0.0f};                                ///< the last point `UpdateLvText` computed

    void Awake() override;

    /// A new label copied from the template, under the template's parent; the caller owns it.
    engine::GameObject* CreateLvText();
    /// A new unlock button copied from its template.
    engine::GameObject* CreateBtn();
    /// Puts `label` at the panel point over world point `p`; `length` has no effect.
    void UpdateLvText(engine::GameObject* label, const glm::vec3& p, int length);
    /// Places the two unlock buttons over `Click` and `Click1`.
    void JieSuo();
    /// Creates an unlock button, shows it and places it over `p` (once; it does not follow).
    void JieSuoposition(const glm::vec3& p);

    /// The point in the panel's rectangle (canvas units from its centre, y up) over world point `p`.
    [[nodiscard]] glm::vec2 PanelPointOf(const glm::vec3& p) const;

    /// Sets the text of a label's "Lv" child.
    static void SetLabelText(engine::GameObject& label, const std::string& text);
    /// Widens a label by `extra` canvas units.
    static void WidenLabel(engine::GameObject& label, float extra);

private:
    int unlockButtons_ = 0;
};

}  // namespace bulwark
