#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Decodes UTF-8. Each byte of a malformed, overlong or truncated sequence (text cut in the
/// middle of a character) becomes U+FFFD, so bad text draws as boxes instead of failing.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
/// Encodes one code point (surrogates and values past U+10FFFF become U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);
/// CJK ideographs, kana, full-width forms and CJK punctuation: a line may break before or
/// after any of them, with no space needed.
[[nodiscard]] bool IsWideCharacter(char32_t c) noexcept;

}  // namespace engine
