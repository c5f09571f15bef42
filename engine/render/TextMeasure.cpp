/*
 * Answers text size queries by running the full layout and returning its size, with approximate
 * font metrics when no measurer is installed.
 */
#include "engine/render/TextMeasure.h"

#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

#include <cmath>

namespace engine {

namespace {

class ApproximateMeasurer final : public TextMeasurer {
public:
    glm::vec2 Measure(std::string_view text, float fontSize, float wrapWidth) override {
        TextLayout layout;
        // Layout works at whole pixel sizes: 27.6 becomes 28, and anything below 0.5 becomes 0 and
        // measures as zero.
        layout.Build(metrics_, DecodeUtf8(text), static_cast<int>(std::lround(fontSize)), wrapWidth);
        return layout.size;
    }

private:
    ApproximateFontMetrics metrics_;
};

}  // namespace

TextMeasurer& TextMeasureService::GetMeasurer() {
    static ApproximateMeasurer fallback;  // stateless apart from scratch: safe to share
    return measurer_ ? *measurer_ : fallback;
}

}  // namespace engine
