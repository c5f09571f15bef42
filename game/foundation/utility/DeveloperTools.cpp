#include "game/foundation/utility/DeveloperTools.h"

#include "game/foundation/utility/DeveloperBuild.h"

#if BULWARK_DEVELOPER
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImmediateGui.h"
#include "game/foundation/utility/TarkoToolView.h"
#endif

namespace bulwark {

void InstallDeveloperTools([[maybe_unused]] engine::Engine& engine) {
#if BULWARK_DEVELOPER
    engine.Get<engine::ImmediateGui>().AddDrawer([&engine](engine::ImmediateGui&) {
        if (!engine.Get<engine::EventSystem>().WasKeyPressedThisFrame(engine::Key::F1)) return;
        // Hidden, not destroyed: its log and the frame counter on its object go on.
        if (TarkoToolView* view = TarkoToolView::GetInstance())
            view->SetEnabled(!view->IsEnabled());
        else
            TarkoToolView::Show();
    });
#endif
}

}  // namespace bulwark
