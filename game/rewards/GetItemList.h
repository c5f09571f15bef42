#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class RectTransform;
}  // namespace engine

namespace bulwark {

/// The reward list of a chest's pop: the row template and where its rows go.
class GetItemList : public engine::Behaviour {
public:
    std::string RewardItem;                         ///< the row template's path
    engine::Handle<engine::RectTransform> ItemTrans;     ///< the rows' container
    engine::Handle<engine::RectTransform> OneItemTrans;  ///< not used by code
};

}  // namespace bulwark
