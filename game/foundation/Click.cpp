/*
 * Ties a button press to the popup's notice through a handle, so a press after this component is
 * gone does nothing.
 */
#include "game/foundation/Click.h"

#include "game/foundation/Popup.h"
#include "game/foundation/ScaleUI.h"

namespace bulwark {

void Click::OnEnable() {
    engine::Handle<Click> self(this);
    ScaleUI::ListenOnce(*this, [self] {
        if (Click* c = self.Get()) c->OnClick();
    });
}

void Click::OnClick() {
    if (Popup* popup = Popup::Instance()) popup->InsufficientMaterial();
}

}  // namespace bulwark
