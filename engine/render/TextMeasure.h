#pragma once
#include "engine/core/Subsystem.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {

/// Measures text as it will be drawn: the UI toolkit sizes labels with it. The window's font
/// backend provides the real one; without it, rough metrics stand in (headless runs).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Width and height in pixels of UTF-8 `text` at `fontSize` pixels, wrapped at `wrapWidth`
    /// when it is above 0 (same line breaking as drawing).
    [[nodiscard]] virtual glm::vec2 Measure(std::string_view text, float fontSize, float wrapWidth = 0.0f) = 0;
};

/// The engine's measurer: the installed one, else the rough fallback.
class TextMeasureService : public Subsystem {
public:
    /// Installs the measurer (not owned; null goes back to the fallback).
    void SetMeasurer(TextMeasurer* measurer) noexcept { measurer_ = measurer; }
    [[nodiscard]] TextMeasurer& GetMeasurer();
    [[nodiscard]] glm::vec2 Measure(std::string_view text, float fontSize, float wrapWidth = 0.0f) {
        return GetMeasurer().Measure(text, fontSize, wrapWidth);
    }

private:
    TextMeasurer* measurer_ = nullptr;
};

}  // namespace engine
