/*
 * Adds the name of the camera's object to the graphic's JSON description, or null when no camera
 * is set.
 */
#include "engine/ui/RenderTargetImage.h"

#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

namespace engine {

void RenderTargetImage::Describe(nlohmann::json& out) const {
    Graphic::Describe(out);
    const Camera* c = camera.Get();
    out["renderTarget"] = c ? nlohmann::json(c->GetGameObject()->GetName()) : nlohmann::json(nullptr);
}

}  // namespace engine
