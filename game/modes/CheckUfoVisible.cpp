/*
 * Passes the model's visibility on to the shared `Eventt`, and does nothing when there is none.
 */
#include "game/modes/CheckUfoVisible.h"

#include "game/modes/Eventt.h"

namespace bulwark {

void CheckUfoVisible::OnBecameVisible() {
    if (Eventt* ufo = Eventt::Instance()) ufo->inCamera = true;
}

void CheckUfoVisible::OnBecameInvisible() {
    if (Eventt* ufo = Eventt::Instance()) ufo->inCamera = false;
}

}  // namespace bulwark
