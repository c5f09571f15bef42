#pragma once
#include "engine/render/Bitmap.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TextureLibrary;
}

// The game's UI pictures, drawn at start (we ship no image files): icons, button and bar
// backgrounds, and a picture of every fort level. Each is a sprite by name in the texture
// library; docs/art.md lists the names and where the screens use them.

namespace bulwark::art {

/// Pixel size of the square icons and of the fort pictures.
inline constexpr int kIconSize = 96;
/// The texture holding the icons and backgrounds, and the one holding the fort pictures.
inline constexpr const char* kIconAtlasName = "gameIcons";
inline constexpr const char* kFortIconAtlasName = "fortIcons";

/// Every icon and background sprite name, in a fixed order (the fort pictures are apart).
[[nodiscard]] const std::vector<std::string>& GameIconNames();
/// The shop picture of a fort level: "fortIcon1" .. "fortIcon50" (levels are clamped).
[[nodiscard]] std::string FortIconName(int level);
/// The locked-row picture of a fort level (its dark silhouette under a padlock): "fortLock1" ...
[[nodiscard]] std::string FortLockName(int level);

/// Draws one icon or background of `GameIconNames()` at its own size; an unknown name is
/// logged and gives an empty image.
[[nodiscard]] engine::Bitmap DrawGameIcon(std::string_view name);
/// Draws the fort pictures of one level (shop picture and locked picture).
[[nodiscard]] engine::Bitmap DrawFortIcon(int level);
[[nodiscard]] engine::Bitmap DrawFortLock(int level);

/// Draws everything above into two atlas textures and registers one sprite per name (with its
/// natural pixel size). Calling it again replaces the textures and sprites.
void RegisterGameIcons(engine::TextureLibrary& library);

}  // namespace bulwark::art
