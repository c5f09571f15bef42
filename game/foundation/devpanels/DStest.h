#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The test panel's crate button (developer builds): a burst of four forts from crates.
class DStest : public engine::Behaviour {
public:
    void TestBtnClick();
};

}  // namespace bulwark
