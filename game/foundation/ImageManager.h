#pragma once
#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bulwark {

/// The reward items' pictures by name: the sprites listed in the scene, looked up by the
/// name they bear.
class ImageManager : public engine::Behaviour {
public:
    /// The scene's holder; null outside the main scene.
    [[nodiscard]] static ImageManager* Instance();

    std::vector<std::string> sprites;                          ///< sprite ids (scene data); empty entries are skipped
    std::unordered_map<std::string, std::string> spriteDic;    ///< name -> sprite, built at creation

    /// Registers the holder and fills `spriteDic`; of two sprites with one name the first wins.
    void Awake() override;
    /// The sprite of that name, or an empty string when no sprite bears it.
    [[nodiscard]] std::string GetSprite(std::string_view _sp) const;
};

}  // namespace bulwark
