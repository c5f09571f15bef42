#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace bulwark {

class BoxawardItem;

/// The chests of the milestone draw, in slot order (the claim page's chests, the same list).
class BoxAwardInit : public engine::Behaviour {
public:
    std::vector<engine::Handle<BoxawardItem>> item;
};

}  // namespace bulwark
