/*
 * Converts between UTF-8 bytes and code points and tells wide characters apart for layout. Decode
 * checks sequences strictly and replaces what it rejects, Append is the encoder for a single code
 * point, and Encode and CountCodePoints are built on these two. The functions share no state.
 */
#include "engine/ui/Utf8Text.h"

namespace engine {

std::u32string Utf8Text::Decode(std::string_view text) {
    std::u32string out;
    // A byte yields at most one code point, so the byte count is enough room.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            // `min` is the smallest value that needs this length; a smaller result is an overlong
            // form. C3 A9 starts with cp 3 and becomes (3 << 6) | 0x29 = U+00E9, which passes
            // 0x80.
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            // A continuation byte without a lead, or a byte from F8 up, cannot start a sequence.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = i + static_cast<std::size_t>(extra) < n;  // a cut-off sequence is malformed
        if (ok)
            for (int k = 1; k <= extra; ++k) {
                const unsigned char c = s[i + k];
                if ((c & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (c & 0x3F);
            }
        // Overlong forms, surrogates and values past the Unicode range are not characters.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Moves on by one byte, not by the claimed length, so a good character after a broken
            // lead survives: C3 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void Utf8Text::Append(std::string& out, char32_t c) {
    // Replacing first keeps the branches below to values that UTF-8 can hold in at most four
    // bytes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // The lead byte takes the top bits and each following byte six more: U+20AC becomes E2 82
        // AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8Text::Encode(std::u32string_view text) {
    std::string out;
    // A lower bound, as a code point takes one to four bytes; the string grows for non-ASCII text.
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

std::size_t Utf8Text::CountCodePoints(std::string_view text) { return Decode(text).size(); }

// The gaps between the ranges count as narrow, among them half-width katakana, which start at
// U+FF61.
bool Utf8Text::IsWide(char32_t c) noexcept {
    return (c >= 0x1100 && c <= 0x115F) ||   // hangul jamo
           (c >= 0x2E80 && c <= 0x303E) ||   // CJK radicals, symbols and punctuation
           (c >= 0x3041 && c <= 0x33FF) ||   // kana, bopomofo, compatibility
           (c >= 0x3400 && c <= 0x4DBF) ||   // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK unified ideographs
           (c >= 0xA000 && c <= 0xA4CF) ||   // yi
           (c >= 0xAC00 && c <= 0xD7A3) ||   // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||   // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||   // full-width signs (the yen sign among them)
           (c >= 0x20000 && c <= 0x3FFFD);   // supplementary ideographs
}

}  // namespace engine
