/*
 * Hands each new font this service and the rasterizer set at that moment, which may be null.
 */
#include "engine/render/FontService.h"

#include "engine/render/DynamicFont.h"

#include <algorithm>

namespace engine {

std::shared_ptr<DynamicFont> FontService::CreateDynamicFontFromOSFont(std::string name, int size) {
    return std::make_shared<DynamicFont>(*this, std::move(name), size, rasterizer_);
}


}  // namespace engine
