#pragma once

namespace engine {
class Engine;
}

namespace bulwark {

/// Draws the UI canvases in the window's screen overlay: every image as a rounded, filled
/// quad in its colour and every text as a text run, in the UI's draw order. A stand-in until
/// the UI toolkit hands its draw list to the renderer itself; sprites draw as their colour.
class UiOverlay {
public:
    /// Adds the overlay source to `engine`'s render system (once).
    static void Install(engine::Engine& engine);
};

}  // namespace bulwark
