#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace bulwark {

/// A second opener of the star shop (the star-gift panel's button), the same as `StarShopBtn`
/// on its own fields.
class StarGetNew : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> starShop;  ///< the page
    engine::Handle<engine::Text> starText;        ///< the balance on the page

    void OpenStarNew();
};

}  // namespace bulwark
