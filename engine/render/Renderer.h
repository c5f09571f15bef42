#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {

class RenderCollector;

/// Base of everything that draws in the 3-D scene. Holds the material, takes part in
/// culling, and tells the behaviours on its object when it enters or leaves the main
/// camera's view (OnBecameVisible / OnBecameInvisible, checked once a frame).
///
/// Materials are shared until written: copies of an object draw with the same material, and
/// `GetMaterial()` gives this renderer a material of its own on first use, so fading one copy
/// leaves the others alone.
class Renderer : public Behaviour {
public:
    Renderer();
    Renderer(const Renderer& other);

    /// This renderer's own material (copied from the shared one the first time it is needed).
    [[nodiscard]] Material& GetMaterial();
    /// The material as drawn, possibly shared with other renderers; read-only.
    [[nodiscard]] const Material& GetSharedMaterial() const noexcept { return *material_; }
    /// Draws with `material` from now on, shared with anyone else holding it (null: a default one).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    [[nodiscard]] const std::shared_ptr<Material>& GetSharedMaterialPointer() const noexcept { return material_; }

    int sortingOrder = 0;  ///< within a render queue, higher draws later (on top when blended)

    /// In the main camera's view as of the last visibility check.
    [[nodiscard]] bool IsVisible() const noexcept { return visible_; }
    /// World-space bounding sphere (centre, radius); a radius below 0 means nothing to draw.
    [[nodiscard]] virtual glm::vec4 GetBoundingSphere() const = 0;
    /// Adds what it draws for the collector's camera.
    virtual void Collect(RenderCollector& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    /// Adds "renderer": its colour, alpha and visibility.
    void Describe(nlohmann::json& out) const override;

protected:
    /// The renderer's default material (the base class gives a lit white one).
    void SetDefaultMaterial(const Material& material);

private:
    friend class RenderSystem;
    std::shared_ptr<Material> material_;
    bool visible_ = false;
    int listIndex_ = -1;
};

}  // namespace engine
