#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/ImmediateGui.h"

namespace bulwark {

/// A component's place in the immediate-mode pass: `Attach` in OnEnable, `Detach` in
/// OnDisable; while attached, `T::OnGUI(ImmediateGui&)` runs in every pass (held by handle,
/// so a destroyed component is never called), by increasing `order` (higher draws on top).
class GuiDrawer {
public:
    template <typename T>
    void Attach(T& owner, int order = 0) {
        if (id_) return;
        engine::Handle<T> self(&owner);
        id_ = engine::Engine::Current()->Get<engine::ImmediateGui>().AddDrawer([self](engine::ImmediateGui& gui) {
            if (T* t = self.Get()) t->OnGUI(gui);
        }, order);
    }
    void Detach() {
        if (!id_) return;
        if (auto* gui = engine::Engine::Current() ? engine::Engine::Current()->Find<engine::ImmediateGui>() : nullptr)
            gui->RemoveDrawer(id_);
        id_ = 0;
    }
    [[nodiscard]] bool IsAttached() const noexcept { return id_ != 0; }

private:
    int id_ = 0;
};

}  // namespace bulwark
