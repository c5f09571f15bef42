/*
 * Manages a renderer's material and its place in the RenderSystem. Copies share one material until
 * GetMaterial needs a private one. Enabling registers the renderer for culling and drawing, and
 * disabling removes it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

#include <nlohmann/json.hpp>

namespace engine {

Renderer::Renderer() : material_(std::make_shared<Material>()) {}

// The visibility flag and list index are not copied, so a copy starts unregistered and unseen.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other), sortingOrder(other.sortingOrder), material_(other.material_) {}

Material& Renderer::GetMaterial() {
    // A count of 1 means no one else holds the material, so it can be written in place.
    if (material_.use_count() > 1) material_ = std::make_shared<Material>(*material_);
    return *material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : std::make_shared<Material>();
}

void Renderer::SetDefaultMaterial(const Material& material) { *material_ = material; }

void Renderer::OnEnable() {
    if (auto* e = Engine::Current()) e->Get<RenderSystem>().Register(*this);
}

void Renderer::OnDisable() {
    if (auto* e = Engine::Current())
        if (auto* rs = e->Find<RenderSystem>()) rs->Unregister(*this);
}

void Renderer::Describe(nlohmann::json& out) const {
    const glm::vec4& c = material_->color;
    out["renderer"] = {{"color", {c.r, c.g, c.b, c.a}}, {"visible", visible_}, {"enabled", IsEnabled()}};
}

}  // namespace engine
