#include "engine/render/FontService.h"

#include "engine/render/DynamicFont.h"

#include <algorithm>

namespace engine {

std::shared_ptr<DynamicFont> FontService::CreateDynamicFontFromOSFont(std::string name, int size) {
    return std::make_shared<DynamicFont>(*this, std::move(name), size, rasterizer_);
}

int FontService::SubscribeTextureRebuilt(RebuiltListener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void FontService::UnsubscribeTextureRebuilt(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void FontService::RaiseTextureRebuilt(const DynamicFont& font) {
    const auto listeners = listeners_;  // a listener may unsubscribe while it runs
    for (const auto& [id, fn] : listeners)
        if (std::any_of(listeners_.begin(), listeners_.end(), [id = id](const auto& l) { return l.first == id; })) fn(font);
}

}  // namespace engine
