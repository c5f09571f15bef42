/*
 * Copies the event system's current pointer state into a small struct, fresh at every call.
 */
#include "game/scenes/GalleryPointer.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace bulwark::scenes {

GalleryPointer ReadGalleryPointer(engine::Engine& engine) {
    auto& events = engine.Get<engine::EventSystem>();
    return {events.IsPointerHeld(), events.GetPointerPosition()};
}

}  // namespace bulwark::scenes
