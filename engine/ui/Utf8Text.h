#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// UTF-8 helpers for the UI toolkit: text fields count and cut by code points, layout
/// measures by code point. Malformed bytes decode as U+FFFD, one per byte, never a failure.
struct Utf8Text {
    [[nodiscard]] static std::u32string Decode(std::string_view text);
    /// Appends one code point (surrogates and values past U+10FFFF become U+FFFD).
    static void Append(std::string& out, char32_t codePoint);
    [[nodiscard]] static std::string Encode(std::u32string_view text);
    [[nodiscard]] static std::size_t CountCodePoints(std::string_view text);
    /// CJK ideographs, kana, hangul, CJK punctuation and full-width forms: one em wide, and a
    /// line may break before or after any of them.
    [[nodiscard]] static bool IsWide(char32_t c) noexcept;
};

}  // namespace engine
