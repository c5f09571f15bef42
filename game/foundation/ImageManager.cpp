/*
 * Turns the scene's sprite list into a lookup map on Awake and answers queries from that map
 * alone, so a sprite added to the list later is not found.
 */
#include "game/foundation/ImageManager.h"

#include "engine/core/Engine.h"

namespace bulwark {

ImageManager* ImageManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ImageManager>() : nullptr;
}

void ImageManager::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    for (const std::string& sprite : sprites)
        if (!sprite.empty()) spriteDic.emplace(sprite, sprite);  // emplace keeps the first of a name
}

std::string ImageManager::GetSprite(std::string_view _sp) const {
    const auto it = spriteDic.find(std::string(_sp));
    return it == spriteDic.end() ? std::string() : it->second;
}

}  // namespace bulwark
