#pragma once
#include "engine/core/Subsystem.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// A picture the renderer can sample. `version` changes with every edit so the backend
/// uploads again; `smooth` picks linear filtering (false: nearest, for pixel art).
struct Texture {
    std::string name;
    Bitmap image;
    bool smooth = true;
    bool repeat = false;  ///< wrap (for scrolling stripes) instead of clamping
    std::uint64_t version = 0;
};

/// The engine's textures (procedural pictures; the game ships no image files) and the
/// sprites cut from them, by id and by name. The backend reads from here; nothing here
/// knows about the GPU.
class TextureLibrary : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::textures;
    TextureLibrary();

    /// Adds a texture and returns its id (never 0). A name already in use is taken over.
    TextureId Add(std::string name, Bitmap image, bool smooth = true, bool repeat = false);
    /// Replaces the pixels of a texture (bumps its version); false for an unknown id.
    bool Update(TextureId id, Bitmap image);
    /// Null for id 0 or an unknown id.
    [[nodiscard]] const Texture* Get(TextureId id) const;
    /// 0 when no texture has that name.
    [[nodiscard]] TextureId Find(std::string_view name) const;
    [[nodiscard]] std::size_t Count() const noexcept { return textures_.size() - 1; }

    /// Registers a sprite by name (a later one with the same name replaces it).
    void AddSprite(Sprite sprite);
    /// The sprite of that name; a missing name is logged once and gives a plain sprite.
    [[nodiscard]] Sprite GetSprite(std::string_view name) const;
    [[nodiscard]] bool HasSprite(std::string_view name) const;

    /// A soft round dot fading to transparent at its rim: the default particle. Every
    /// library makes it first, so its id is always this.
    static constexpr TextureId kSoftDot = 1;

private:
    std::vector<Texture> textures_;  ///< index = id; slot 0 unused
    std::unordered_map<std::string, TextureId> byName_;
    std::unordered_map<std::string, Sprite> sprites_;
    mutable std::unordered_set<std::string> reportedMissing_;
    std::uint64_t nextVersion_ = 1;
};

}  // namespace engine
