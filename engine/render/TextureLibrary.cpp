/*
 * Stores textures in a vector indexed by id, with name maps for textures and sprites beside it.
 * Adding or updating a texture stamps it with a fresh version from one shared counter. The
 * constructor fills slot 0 and then adds the soft dot, so that order fixes the dot's id.
 */
#include "engine/render/TextureLibrary.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Alpha falls from the centre to the rim along a smooth curve: halfway out a is 0.5, which gives
// 128. The colour stays white throughout, so only alpha shapes the dot.
Bitmap MakeSoftDot(int size) {
    Bitmap img(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            std::uint8_t* p = img.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * a * a * (3.0f - 2.0f * a)));
        }
    return img;
}

}  // namespace

TextureLibrary::TextureLibrary() {
    // Takes up id 0, which stands for no texture.
    textures_.emplace_back();
    [[maybe_unused]] const TextureId dot = Add("engine/soft-dot", MakeSoftDot(64));
    assert(dot == kSoftDot);
}

TextureId TextureLibrary::Add(std::string name, Bitmap image, bool smooth, bool repeat) {
    const auto id = static_cast<TextureId>(textures_.size());
    Texture t;
    t.name = name;
    t.image = std::move(image);
    t.smooth = smooth;
    t.repeat = repeat;
    t.version = nextVersion_++;
    textures_.push_back(std::move(t));
    // A texture that loses its name here stays reachable by its id. An unnamed one can be reached
    // only by id.
    if (!name.empty()) byName_[std::move(name)] = id;
    return id;
}

bool TextureLibrary::Update(TextureId id, Bitmap image) {
    if (id == 0 || id >= textures_.size()) return false;
    textures_[id].image = std::move(image);
    textures_[id].version = nextVersion_++;
    return true;
}

// The pointer goes into the vector, so a later Add may invalidate it; keep the id instead.
const Texture* TextureLibrary::Get(TextureId id) const {
    return id == 0 || id >= textures_.size() ? nullptr : &textures_[id];
}

TextureId TextureLibrary::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? 0 : it->second;
}

void TextureLibrary::AddSprite(Sprite sprite) {
    std::string key = sprite.name;
    sprites_[std::move(key)] = std::move(sprite);
}

Sprite TextureLibrary::GetSprite(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    if (it != sprites_.end()) return it->second;
    // The insert succeeds only the first time a name is missing. A sprite registered later is
    // still found, as the lookup comes first.
    if (reportedMissing_.insert(std::string(name)).second)  // one line per name, not per frame
        LogLine(LogLevel::Warning) << "no sprite named \"" << name << "\"; drawing a plain one";
    Sprite plain;
    plain.name = std::string(name);
    return plain;
}

bool TextureLibrary::HasSprite(std::string_view name) const { return sprites_.count(std::string(name)) != 0; }

}  // namespace engine
