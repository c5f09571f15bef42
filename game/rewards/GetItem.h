#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace bulwark {

class UIText;

/// One row of the chest's reward list: the reward's picture, its text ("BoxAward" + code,
/// with the amount), a sparkle, and a big icon that grows in and keeps shaking. At the
/// claim the row fades and copies of the big icon burst up and fly down and away.
class GetItem : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> Item;       ///< the row's frame (not used by code)
    engine::Handle<engine::Image> ItemSprite;      ///< the row's picture
    engine::Handle<engine::GameObject> ItemShow;   ///< the big icon that shakes
    engine::Handle<UIText> CountText;
    engine::Handle<engine::GameObject> Ps;         ///< the sparkle
    std::vector<engine::Handle<engine::GameObject>> itemlist;  ///< the flying copies

    /// Fills the row: the text of `id` (with `count` unless it is -1), the picture `icon`,
    /// and 5 or 6 flying copies for an amount above 10, else one.
    void SetData(int id, int count, const std::string& icon);
    /// The big icon grows in (0.3 s on, 0.4 s long) and then shakes for ever.
    void DoShake();
    /// Fades the row and sends its copies flying; a single row's copies end at x 0, several
    /// rows' at `parentWidth - nowWidth`.
    void SetMove(int count, float parentWidth, float nowWidth, bool isLarge);
};

}  // namespace bulwark
