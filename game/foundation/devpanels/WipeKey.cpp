/*
 * Polls the D key each frame and hands a press to the save wipe with its notice on; the component
 * is added only when BULWARK_DEVELOPER is nonzero.
 */
#include "game/foundation/devpanels/WipeKey.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/devpanels/SaveWipe.h"

namespace bulwark {

void WipeKey::Update() {
    if (engine::Engine::Current()->Get<engine::EventSystem>().WasKeyPressedThisFrame(engine::Key::D)) WipeSaveAndReload(true);
}

void AddWipeKey([[maybe_unused]] engine::GameObject& spawner) {
#if BULWARK_DEVELOPER
    spawner.AddComponent<WipeKey>();
#endif
}

}  // namespace bulwark
