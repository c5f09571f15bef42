#pragma once
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UiTextMeasurer;

/// Text broken into lines and placed: what a renderer draws for a Text or a TextMesh.
///
/// Positions are in the owner's local space, y up: for UI text, canvas units in the
/// RectTransform's rect space; for 3-D text, the object's local units. Each line's
/// `position` is the top-left corner of its line box; its glyphs sit on a baseline the
/// font's ascent below that, and it is `width` wide.
struct TextBlock {
    struct Line {
        std::string text;  ///< UTF-8, no line breaks, trailing spaces of wrapped lines dropped
        float width = 0.0f;
        glm::vec2 position{0.0f};
    };
    int fontSize = 0;         ///< font pixels, after best fit
    float lineHeight = 0.0f;  ///< height of one line box
    float lineStep = 0.0f;    ///< top of one line to the top of the next
    std::vector<Line> lines;
    glm::vec2 size{0.0f};     ///< widest line by the block's height
    bool truncated = false;   ///< lines were dropped to fit the box

    /// Breaks `text` at "\n" and, when `wrapWidth` > 0, between words or around wide (CJK)
    /// characters so that no line is wider (a word wider than a line is split between
    /// characters). Fills `lines` (positions at x 0, stacked down from y 0) and the sizes.
    void Break(std::string_view text, int fontSize, std::string_view font, float wrapWidth, float lineSpacing,
               UiTextMeasurer& measurer);
};

}  // namespace engine
