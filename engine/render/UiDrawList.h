#pragma once
#include "engine/core/Object.h"
#include "engine/render/Material.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Camera;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
/// Image fills, as UI images use them for bars and cooldowns. Radial origins: 0 bottom,
/// 1 right, 2 top, 3 left; horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top.
enum class UiFillMethod { None, Horizontal, Vertical, Radial360 };

/// Maps an element's local pixels (origin at its top-left corner, y down) to screen pixels:
/// screen = origin + axisX * x + axisY * y. Rotation and scale of the UI live here.
struct UiTransform {
    glm::vec2 origin{0.0f};
    glm::vec2 axisX{1.0f, 0.0f};
    glm::vec2 axisY{0.0f, 1.0f};

    [[nodiscard]] static UiTransform At(float x, float y) { return {{x, y}, {1.0f, 0.0f}, {0.0f, 1.0f}}; }
    [[nodiscard]] glm::vec2 Apply(glm::vec2 p) const noexcept { return origin + axisX * p.x + axisY * p.y; }
    /// How many screen pixels one local pixel covers (the square root of the area scale).
    [[nodiscard]] float Scale() const noexcept {
        return std::sqrt(std::abs(axisX.x * axisY.y - axisX.y * axisY.x));
    }
};

/// An axis-aligned clip rectangle in screen pixels (x, y of the top-left, width, height).
struct UiClip {
    bool enabled = false;
    glm::vec4 rect{0.0f};
};

/// One image: a rectangle with an optional texture, rounded corners and a fill.
struct UiQuad {
    UiTransform transform;
    glm::vec2 size{0.0f};  ///< local pixels
    glm::vec4 color{1.0f};
    float cornerRadius = 0.0f;  ///< local pixels; clamped to half the short side
    TextureId texture = 0;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  ///< u0, v0 (top), u1, v1
    UiFillMethod fillMethod = UiFillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    UiClip clip;
};

/// One text block laid out inside a rectangle of `size` local pixels.
struct UiTextRun {
    std::string text;  ///< UTF-8; "\n" breaks lines
    float fontSize = 28.0f;  ///< local pixels
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    UiTransform transform;
    glm::vec2 size{0.0f};
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;  ///< break lines at the rectangle's width
    float lineSpacing = 1.0f;
    float outlineWidth = 0.0f;  ///< local pixels; 0 = none
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    UiClip clip;
};

/// A camera's view shown inside a UI element (3-D models in a pop): drawn into `rect` at
/// this point of the overlay's order; the camera is then not drawn on its own.
struct UiCameraView {
    Handle<Camera> camera;
    glm::vec4 rect{0.0f};  ///< screen pixels, x, y of the top-left, width, height
    UiClip clip;
};

/// What the screen overlay draws this frame, in order (later on top), in screen pixels.
/// The UI toolkit fills it from the canvases; developer overlays may add to it.
class UiDrawList {
public:
    enum class Kind : std::uint8_t { Quad, Text, CameraView };
    struct Command {
        Kind kind;
        std::uint32_t index;  ///< into Quads(), Texts() or CameraViews()
    };

    void AddQuad(const UiQuad& quad) {
        commands_.push_back({Kind::Quad, static_cast<std::uint32_t>(quads_.size())});
        quads_.push_back(quad);
    }
    void AddText(UiTextRun text) {
        commands_.push_back({Kind::Text, static_cast<std::uint32_t>(texts_.size())});
        texts_.push_back(std::move(text));
    }
    void AddCameraView(const UiCameraView& view) {
        commands_.push_back({Kind::CameraView, static_cast<std::uint32_t>(views_.size())});
        views_.push_back(view);
    }
    /// A plain axis-aligned rectangle.
    void AddRect(glm::vec4 rect, glm::vec4 color, float cornerRadius = 0.0f) {
        UiQuad q;
        q.transform = UiTransform::At(rect.x, rect.y);
        q.size = {rect.z, rect.w};
        q.color = color;
        q.cornerRadius = cornerRadius;
        AddQuad(q);
    }
    /// A label centred in an axis-aligned rectangle.
    void AddLabel(std::string text, glm::vec4 rect, float fontSize, glm::vec4 color) {
        UiTextRun t;
        t.text = std::move(text);
        t.transform = UiTransform::At(rect.x, rect.y);
        t.size = {rect.z, rect.w};
        t.fontSize = fontSize;
        t.color = color;
        t.horizontal = HorizontalAlign::Center;
        t.vertical = VerticalAlign::Middle;
        AddText(std::move(t));
    }
    void Clear() {
        commands_.clear();
        quads_.clear();
        texts_.clear();
        views_.clear();
    }

    [[nodiscard]] const std::vector<Command>& Commands() const noexcept { return commands_; }
    [[nodiscard]] const std::vector<UiQuad>& Quads() const noexcept { return quads_; }
    [[nodiscard]] const std::vector<UiTextRun>& Texts() const noexcept { return texts_; }
    [[nodiscard]] const std::vector<UiCameraView>& CameraViews() const noexcept { return views_; }
    [[nodiscard]] bool IsEmpty() const noexcept { return commands_.empty(); }

private:
    std::vector<Command> commands_;
    std::vector<UiQuad> quads_;
    std::vector<UiTextRun> texts_;
    std::vector<UiCameraView> views_;
};

}  // namespace engine
