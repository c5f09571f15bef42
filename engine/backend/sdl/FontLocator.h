#pragma once
#include <string>

namespace engine {

/// Finds the font file texts are drawn with: `explicitPath` (the --font option) if given,
/// else $BULWARK_FONT, else WenQuanYi Micro Hei through fontconfig, else any font fontconfig
/// offers for Simplified Chinese. Empty when nothing usable exists (logged).
[[nodiscard]] std::string LocateFont(const std::string& explicitPath = {});

/// The file fontconfig picks for `pattern` ("WenQuanYi Micro Hei", "sans:lang=zh-cn"),
/// or empty.
[[nodiscard]] std::string FontconfigMatch(const std::string& pattern);

}  // namespace engine
