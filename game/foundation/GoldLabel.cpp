/*
 * Subscribes the object's text component to the gold balance at Start, and does nothing when
 * either the gold or the text is absent.
 */
#include "game/foundation/GoldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace bulwark {

void GoldLabel::Start() {
    Gold* gold = Gold::Instance();
    auto* text = GetGameObject()->GetComponent<engine::Text>();
    if (!gold || !text) return;
    engine::Handle<engine::Text> label(text);
    showing_ = gold->AddLabel(form, [label](const std::string& s) {
        if (auto* t = label.Get()) t->text = s;
    });
}

}  // namespace bulwark
