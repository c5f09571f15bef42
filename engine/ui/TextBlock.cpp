/*
 * Breaks a UTF-8 string into measured lines and stacks them downwards. The text is decoded to
 * UTF-32 so that it can be cut between characters, split at newlines, and then packed greedily,
 * token by token, into lines no wider than the wrap width. Widths are taken from the whole
 * candidate line, not summed per token. Earlier lines are overwritten, and x stays 0, so aligning
 * the lines is left to the caller.
 */
#include "engine/ui/TextBlock.h"

#include "engine/ui/UiTextMeasurer.h"
#include "engine/ui/Utf8Text.h"

namespace engine {

namespace {

constexpr float kFitSlack = 0.01f;  // float noise must not push a word that fits to the next line

// Closing punctuation never starts a line: it goes with the character before it.
bool ClosesLine(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、；：！？）」』】》〉…・,.;:!?)";
    return kClosing.find(c) != std::u32string_view::npos;
}

std::u32string TrimRight(std::u32string s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
}

}  // namespace

void TextBlock::Break(std::string_view text, int pixelSize, std::string_view font, float wrapWidth, float lineSpacing,
                      UiTextMeasurer& measurer) {
    fontSize = pixelSize;
    lines.clear();
    truncated = false;
    auto measure = [&](const std::u32string& s) { return measurer.MeasureWidth(Utf8Text::Encode(s), pixelSize, font); };
    auto push = [&](const std::u32string& s) { lines.push_back({Utf8Text::Encode(s), measure(s), {}}); };

    std::u32string all = Utf8Text::Decode(text);
    std::erase(all, U'\r');
    // Starting past the end skips the loop. The loop's <= matters too: "a\n" gives "a" and then an
    // empty last line.
    std::size_t start = all.empty() ? 1 : 0;  // empty text has no lines at all
    while (start <= all.size()) {
        std::size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        const std::u32string para = all.substr(start, end - start);
        start = end + 1;
        if (wrapWidth <= 0.0f) {
            push(para);
            continue;
        }
        std::u32string line;
        std::size_t i = 0;
        while (i < para.size()) {
            std::size_t j = i;
            if (para[i] == U' ') {
                while (j < para.size() && para[j] == U' ') ++j;
            } else if (Utf8Text::IsWide(para[i])) {
                // A wide character is a token by itself, plus any closing marks after it, so a
                // break can fall on either side.
                j = i + 1;
                while (j < para.size() && ClosesLine(para[j])) ++j;
            } else {
                while (j < para.size() && para[j] != U' ' && !Utf8Text::IsWide(para[j])) ++j;
            }
            const std::u32string token = para.substr(i, j - i);
            i = j;
            if (token[0] == U' ') {  // spaces go with the line they follow; a break drops them
                line += token;
                continue;
            }
            if (measure(TrimRight(line + token)) <= wrapWidth + kFitSlack) {
                line += token;
                continue;
            }
            // Nothing is pushed when the line is empty or only spaces, so an overlong first word
            // leaves no blank line above it.
            if (!TrimRight(line).empty()) push(TrimRight(line));
            line.clear();
            if (measure(token) <= wrapWidth + kFitSlack) {
                line = token;
                continue;
            }
            // With 10-unit characters and a width of 35, "abcdefgh" pushes "abc" and "def", and
            // "gh" stays open for the next token. A line takes at least one character, however
            // narrow the width.
            for (char32_t c : token) {
                if (!line.empty() && measure(line + c) > wrapWidth + kFitSlack) {
                    push(line);
                    line.clear();
                }
                line += c;
            }
        }
        push(TrimRight(line));
    }

    lineHeight = measurer.GetLineHeight(pixelSize, font);
    lineStep = lineHeight * lineSpacing;
    float widest = 0.0f;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        lines[k].position = {0.0f, -lineStep * static_cast<float>(k)};
        widest = std::max(widest, lines[k].width);
    }
    // The last line counts its height, not its step: three lines of height 20 at spacing 1.5 give
    // 2 * 30 + 20 = 80.
    const float height = lines.empty() ? 0.0f : lineStep * static_cast<float>(lines.size() - 1) + lineHeight;
    size = {widest, height};
}

}  // namespace engine
