/*
 * Adds an em width per decoded code point: two narrow ones at size 20 give 1.1 * 20 = 22.
 */
#include "engine/ui/MonospaceTextMeasurer.h"

#include "engine/ui/Utf8Text.h"

namespace engine {

float MonospaceTextMeasurer::MeasureWidth(std::string_view text, int fontSize, std::string_view) {
    float ems = 0.0f;
    for (char32_t c : Utf8Text::Decode(text)) ems += Utf8Text::IsWide(c) ? 1.0f : kNarrowEm;
    return ems * static_cast<float>(fontSize);
}

}  // namespace engine
