/*
 * Lays text out inside its rect and separates colour markup from the characters to draw.
 * ComputeLayoutFor breaks the content into lines, chooses a size for best fit, drops lines that do
 * not fit and then aligns the rest, in that order, since later steps use the sizes left by earlier
 * ones. StripColorTags yields plain text plus coloured ranges that index into it. The preferred
 * sizes run the same line breaking on the plain text without truncation, and the measuring goes
 * through one shared measurer.
 */
#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/ui/MonospaceTextMeasurer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Tolerance for float rounding, so text exactly as large as its rect still counts as fitting.
constexpr float kFitSlack = 0.01f;

// Uses the engine's measurer, or a monospace one when no engine exists, so layout also works
// without an engine.
UiTextMeasurer& Measurer() {
    static MonospaceTextMeasurer outsideAnEngine;
    Engine* e = Engine::Current();
    return e ? e->Get<UiSystem>().GetTextMeasurer() : outsideAnEngine;
}

}  // namespace

TextBlock Text::ComputeLayoutFor(std::string_view content) const {
    RectTransform* rt = GetRectTransform();
    const UiRect r = rt ? rt->GetRect() : UiRect{};
    UiTextMeasurer& m = Measurer();
    // 0 is passed for text that must not wrap, so a wrapping rect of zero width gets a tiny
    // positive width instead.
    const float wrap = horizontalOverflow == HorizontalOverflow::Wrap ? std::max(r.width, 1e-3f) : 0.0f;

    TextBlock block;
    if (resizeTextForBestFit) {
        // The lower bound is at least 1 and never above the maximum, so the loop ends even if the
        // two sizes are swapped.
        const int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        int size = std::max(lo, resizeTextMaxSize);
        // Tries sizes from the largest down and stops at the first that fits in height and in the
        // width of its lines. The smallest size is kept even if it does not fit.
        for (;; --size) {
            block.Break(content, size, font, wrap, lineSpacing, m);
            bool fits = block.size.y <= r.height + kFitSlack;
            for (const auto& line : block.lines) fits = fits && line.width <= r.width + kFitSlack;
            if (fits || size <= lo) break;
        }
    } else {
        block.Break(content, std::max(1, fontSize), font, wrap, lineSpacing, m);
    }

    if (verticalOverflow == VerticalOverflow::Truncate) {
        std::size_t keep = 0;
        // A line is kept only if its bottom edge fits. With a step of 24, a line height of 20 and
        // a rect 70 high, the bottoms lie at 20, 44, 68 and 92, so three lines stay.
        while (keep < block.lines.size() &&
               block.lineStep * static_cast<float>(keep) + block.lineHeight <= r.height + kFitSlack)
            ++keep;
        if (keep < block.lines.size()) {
            block.lines.resize(keep);
            block.truncated = true;
            float widest = 0.0f;
            for (const auto& line : block.lines) widest = std::max(widest, line.width);
            // The size must describe the remaining lines, because the vertical alignment below
            // uses it; in that example the height is 2 * 24 + 20 = 68.
            block.size = {widest, keep ? block.lineStep * static_cast<float>(keep - 1) + block.lineHeight : 0.0f};
        }
    }

    // y grows upwards, so the top is r.y plus the height and later lines are placed at smaller y.
    const float top = r.y + r.height;
    float blockTop = top;
    switch (VerticalIndex(alignment)) {
        case 0: blockTop = top; break;
        case 1: blockTop = r.GetCenter().y + block.size.y * 0.5f; break;
        default: blockTop = r.y + block.size.y; break;
    }
    // Lines are aligned by their own widths; the position holds a line's left and top edge.
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        auto& line = block.lines[i];
        float x = r.x;
        switch (HorizontalIndex(alignment)) {
            case 0: x = r.x; break;
            case 1: x = r.GetCenter().x - line.width * 0.5f; break;
            default: x = r.x + r.width - line.width; break;
        }
        line.position = {x, blockTop - block.lineStep * static_cast<float>(i)};
    }
    return block;
}

// Copies the text without its colour tags and, if spans is given, records the coloured ranges as
// begin and end offsets into the result. Nested colours give separate ranges that do not overlap:
// red around "ab", green around "c", then red "d" yields 0..2, 2..3 and 3..4. A malformed opening
// tag, or a closing one with nothing open, stays in the text.
std::string Text::StripColorTags(std::string_view marked, std::vector<ColorSpan>* spans) {
    static constexpr std::string_view kOpen = "<color=#";
    static constexpr std::string_view kClose = "</color>";
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string plain;
    plain.reserve(marked.size());
    struct Open {
        std::size_t begin;
        glm::vec4 color;
    };
    std::vector<Open> stack;
    std::size_t i = 0;
    while (i < marked.size()) {
        if (marked.compare(i, kOpen.size(), kOpen) == 0) {
            // Six or eight hex digits, then ">".
            std::size_t digits = 0;
            while (digits < 8 && i + kOpen.size() + digits < marked.size() && hex(marked[i + kOpen.size() + digits]) >= 0) ++digits;
            const std::size_t after = i + kOpen.size() + digits;
            if ((digits == 6 || digits == 8) && after < marked.size() && marked[after] == '>') {
                glm::vec4 c(1.0f);
                // Two digits make one channel, so 80 becomes 128 / 255, about 0.5. With six digits
                // the alpha stays 1.
                for (std::size_t k = 0; k < digits / 2; ++k) {
                    const std::size_t at = i + kOpen.size() + 2 * k;
                    c[static_cast<int>(k)] = static_cast<float>(hex(marked[at]) * 16 + hex(marked[at + 1])) / 255.0f;
                }
                // The enclosing colour's range ends where the inner one starts; empty ranges are
                // skipped.
                if (!stack.empty() && spans && plain.size() > stack.back().begin)
                    spans->push_back({stack.back().begin, plain.size(), stack.back().color});
                stack.push_back({plain.size(), c});
                i = after + 1;
                continue;
            }
        } else if (!stack.empty() && marked.compare(i, kClose.size(), kClose) == 0) {
            if (spans && plain.size() > stack.back().begin) spans->push_back({stack.back().begin, plain.size(), stack.back().color});
            stack.pop_back();
            // The enclosing colour resumes here, so its next range must not cover the inner text
            // again.
            if (!stack.empty()) stack.back().begin = plain.size();
            i += kClose.size();
            continue;
        }
        plain += marked[i];
        ++i;
    }
    // A colour left open runs to the end of the text. Outer levels need nothing, as their ranges
    // were recorded when the inner one opened.
    if (!stack.empty() && spans && plain.size() > stack.back().begin) spans->push_back({stack.back().begin, plain.size(), stack.back().color});
    return plain;
}

float Text::MeasureRun(std::string_view part, int size, std::string_view font) {
    return Measurer().MeasureWidth(part, std::max(1, size), font);
}

float Text::GetPreferredWidth() const {
    TextBlock block;
    // Passing no wrap width gives the widest line as the text's own breaks leave it, at fontSize
    // even when best fit is on.
    block.Break(GetPlainText(), std::max(1, fontSize), font, 0.0f, lineSpacing, Measurer());
    return block.size.x;
}

// For wrapping text the height depends on the rect's present width, so the width must be set
// before this is asked.
float Text::GetPreferredHeight() const {
    RectTransform* rt = GetRectTransform();
    const float width = rt ? rt->GetRect().width : 0.0f;
    TextBlock block;
    block.Break(GetPlainText(), std::max(1, fontSize), font,
                horizontalOverflow == HorizontalOverflow::Wrap ? std::max(width, 1e-3f) : 0.0f, lineSpacing,
                Measurer());
    return block.size.y;
}

void Text::Describe(nlohmann::json& out) const {
    Graphic::Describe(out);
    out["text"] = text;
    out["fontSize"] = fontSize;
}

}  // namespace engine
