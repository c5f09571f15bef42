/*
 * Maps property names onto Material's plain fields, several names reaching the same colour or
 * texture offset. Setters and getters share the same name tests, and a name that matches none goes
 * to Unknown, which logs it and leaves the material as it was.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

bool IsMainColor(std::string_view p) { return p == "_Color" || p == "_MainColor" || p == "_TintColor" || p == "_BaseColor"; }
bool IsMainTexture(std::string_view p) { return p == "_MainTex" || p == "_BaseMap"; }

void Unknown(std::string_view what, std::string_view property) {
    LogLine(LogLevel::Warning) << "material has no " << what << " property \"" << property << "\"";
}

}  // namespace

Material Material::Effect(const glm::vec4& color, TextureId texture) {
    Material m;
    m.color = color;
    m.unlit = true;
    m.transparent = true;
    m.doubleSided = true;
    // The flag or this queue alone makes IsTransparent true, so the material blends even at full
    // alpha.
    m.renderQueue = kTransparentQueue;
    m.texture = texture;
    return m;
}

// The emissive field holds no alpha, so that part of the value is dropped and GetColor returns it
// as 1.
void Material::SetColor(std::string_view property, const glm::vec4& value) {
    if (IsMainColor(property)) color = value;
    else if (property == "_EmissionColor") emissive = glm::vec3(value);
    else Unknown("colour", property);
}

glm::vec4 Material::GetColor(std::string_view property) const {
    if (IsMainColor(property)) return color;
    if (property == "_EmissionColor") return glm::vec4(emissive, 1.0f);
    Unknown("colour", property);
    return glm::vec4(1.0f);
}

void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
    if (IsMainTexture(property)) textureOffset = offset;
    else Unknown("texture", property);
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    if (IsMainTexture(property)) return textureOffset;
    Unknown("texture", property);
    return glm::vec2(0.0f);
}

}  // namespace engine
