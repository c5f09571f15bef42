#pragma once
#include <glm/vec2.hpp>

namespace engine {
class Engine;
}

namespace bulwark::scenes {

/// The pointer as the gallery reads it: whether it is held, and where (screen pixels, y down).
struct GalleryPointer {
    bool held = false;
    glm::vec2 position{0.0f};
};

/// Reads the engine's pointer. (Kept apart from the keyboard reading: the UI's and the
/// platform's key lists cannot yet share a source file.)
[[nodiscard]] GalleryPointer ReadGalleryPointer(engine::Engine& engine);

}  // namespace bulwark::scenes
