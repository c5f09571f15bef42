/*
 * Pulses the parent of the pressed object through ScaleUI's static helpers, from the parent scale
 * stored in OnEnable.
 */
#include "game/foundation/ScaleUIP.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/ScaleUI.h"

namespace bulwark {

void ScaleUIP::OnEnable() {
    if (engine::Transform* parent = GetTransform()->GetParent()) scale = parent->GetLocalScale();
    engine::Handle<ScaleUIP> self(this);
    ScaleUI::ListenOnce(*this, [self] {
        if (ScaleUIP* s = self.Get()) s->OnClick();
    });
}

// Without a parent Pulse gets null and returns at once.
void ScaleUIP::OnClick() { ScaleUI::Pulse(GetTransform()->GetParent(), scale); }

}  // namespace bulwark
