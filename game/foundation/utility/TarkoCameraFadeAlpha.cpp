/*
 * Maps a fade's share to opacity: from 0 to 1, a share of 0.25 gives alpha 0.25, multiplied by the
 * alpha of `texture`.
 */
#include "game/foundation/utility/TarkoCameraFadeAlpha.h"

namespace bulwark {

void TarkoCameraFadeAlpha::OnFade() {
    to = 1.0f;
    from = 0.0f;
}

void TarkoCameraFadeAlpha::OnUpdate(float progressVal) { alpha = from + (to - from) * progressVal; }

void TarkoCameraFadeAlpha::OnGUI(engine::ImmediateGui& gui, engine::GuiRect guiRect) {
    guiColor.a = alpha;
    gui.Box(guiRect, texture * guiColor);
}

}  // namespace bulwark
