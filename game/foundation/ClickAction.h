#pragma once
#include "engine/core/Component.h"

#include <functional>

namespace bulwark {

/// A tap target bound to one action, the way a scene binds a button to a method. Stands in
/// for the button of the UI toolkit on objects that have no image of their own yet.
class ClickAction : public engine::Behaviour {
public:
    ClickAction() = default;
    explicit ClickAction(std::function<void()> action) : onClick(std::move(action)) {}

    void OnPointerClick(const engine::PointerEvent&) override {
        if (onClick) onClick();
    }

    std::function<void()> onClick;
};

}  // namespace bulwark
