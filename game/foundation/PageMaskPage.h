#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace bulwark {

/// The reward page of the milestone chests: two texts and a claim and a double button, whose
/// actions its user sets.
class PageMaskPage : public engine::Behaviour {
public:
    engine::Handle<engine::Text> top;
    engine::Handle<engine::Text> tail;
    engine::Handle<engine::GameObject> doubleBtn;
    engine::Handle<engine::Button> content;       ///< the claim button
    engine::Handle<engine::Button> doubleButton;
    std::function<void()> btnCallback;
    std::function<void()> dbBtnCallback;

    /// Stores `call` for the claim button; an empty one keeps the previous.
    void SetBtnCallback(std::function<void()> call);
    /// Stores `call` for the double button; an empty one keeps the previous.
    void SetDBBtnCallback(std::function<void()> call);
    /// The claim button: runs the stored action, when there is one.
    void BtnClick();
    /// The double button: runs the stored action, when there is one.
    void DBBtnClick();
};

}  // namespace bulwark
