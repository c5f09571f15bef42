#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

/// Id of a texture in the TextureLibrary; 0 is "no texture" (plain white).
using TextureId = std::uint32_t;

/// The usual render queues: lower draws first. From kTransparentQueue up, objects are drawn
/// after every opaque one, blended, sorted back to front.
inline constexpr int kGeometryQueue = 2000;
inline constexpr int kAlphaTestQueue = 2450;
inline constexpr int kTransparentQueue = 3000;
inline constexpr int kOverlayQueue = 4000;

enum class BlendMode { Alpha, Additive };

/// How a surface looks: one lit shader (directional light + ambient + emissive) or unlit,
/// vertex colours multiplied by `color`, an optional texture. Plain data, copied freely.
///
/// A material whose alpha is below 1 is drawn blended in the transparent pass even when
/// `transparent` is false, so fading a mesh out needs nothing but its alpha.
struct Material {
    glm::vec4 color{1.0f};             ///< RGBA multiplier ("_Color", "_MainColor")
    glm::vec3 emissive{0.0f};          ///< added after lighting ("_EmissionColor")
    bool unlit = false;                ///< ignore the light: colour as given
    bool transparent = false;          ///< blended and sorted even at full alpha
    bool doubleSided = false;          ///< draw back faces too
    BlendMode blend = BlendMode::Alpha;
    int renderQueue = kGeometryQueue;  ///< draw order between materials
    TextureId texture = 0;             ///< "_MainTex"; 0 = none
    glm::vec2 textureScale{1.0f};
    glm::vec2 textureOffset{0.0f};     ///< scrolled per frame for moving stripes

    [[nodiscard]] static Material Lit(const glm::vec4& color) { Material m; m.color = color; return m; }
    [[nodiscard]] static Material Unlit(const glm::vec4& color) { Material m; m.color = color; m.unlit = true; return m; }
    /// Unlit, blended, for lines, trails, particles and sprites.
    [[nodiscard]] static Material Effect(const glm::vec4& color = glm::vec4(1.0f), TextureId texture = 0);

    /// True when it draws in the blended pass (flag, queue or alpha below 1).
    [[nodiscard]] bool IsTransparent() const noexcept {
        return transparent || renderQueue >= kTransparentQueue || color.a < 0.999f || blend == BlendMode::Additive;
    }
    [[nodiscard]] float GetAlpha() const noexcept { return color.a; }
    void SetAlpha(float alpha) noexcept { color.a = alpha; }

    /// Colour by property name, as scene data names it ("_Color", "_MainColor", "_TintColor",
    /// "_EmissionColor"); an unknown name is logged and ignored.
    void SetColor(std::string_view property, const glm::vec4& value);
    /// The named colour; an unknown name is logged and reads as white.
    [[nodiscard]] glm::vec4 GetColor(std::string_view property) const;
    /// Texture offset by property name ("_MainTex"); an unknown name is logged and ignored.
    void SetTextureOffset(std::string_view property, const glm::vec2& offset);
    [[nodiscard]] glm::vec2 GetTextureOffset(std::string_view property) const;
};

}  // namespace engine
