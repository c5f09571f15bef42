#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// An RGBA picture in memory, 8 bits a channel, rows top first (screenshots, textures).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    [[nodiscard]] bool IsEmpty() const noexcept { return width <= 0 || height <= 0; }
    /// The four bytes of pixel (x, y); the caller keeps x, y inside the picture.
    [[nodiscard]] std::uint8_t* At(int x, int y) noexcept { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    [[nodiscard]] const std::uint8_t* At(int x, int y) const noexcept {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

}  // namespace engine
