/*
 * Fades a label's image and text in whenever the component is enabled; the two are looked up
 * separately, so a label with just one of them still works.
 */
#include "game/foundation/StarAnima.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bulwark {

namespace {

void FadeIn(engine::Graphic& graphic, const glm::vec4& to) {
    // A fade still running from an earlier showing would write the same colour as the new one, so
    // it is stopped before the alpha goes to 0.
    engine::Tweens::Kill(&graphic);
    graphic.color = glm::vec4(to.r, to.g, to.b, 0.0f);
    engine::Tweens::DoValue<glm::vec4>(
        &graphic, [](engine::Graphic& g) { return g.color; }, [](engine::Graphic& g, const glm::vec4& c) { g.color = c; }, to,
        0.2f)
        .SetUpdate(true);
}

}  // namespace

void StarAnima::OnEnable() {
    if (auto* image = GetGameObject()->GetComponentInChildren<engine::Image>()) {
        if (!imageColor_) imageColor_ = image->color;
        FadeIn(*image, *imageColor_);
    }
    if (auto* text = GetGameObject()->GetComponentInChildren<engine::Text>()) {
        if (!textColor_) textColor_ = text->color;
        FadeIn(*text, *textColor_);
    }
}

}  // namespace bulwark
