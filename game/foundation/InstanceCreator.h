#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace bulwark {

/// Creates, once per process, objects that live across every scene change (from its
/// templates, at its own pose); a second load of its scene creates nothing new.
class InstanceCreator : public engine::Behaviour {
public:
    /// The creator made last; null once its scene is gone.
    [[nodiscard]] static InstanceCreator* Instance();
    /// True once some creator has made its objects in this process.
    [[nodiscard]] static bool IsHaveUsed();

    std::vector<std::string> instances;  ///< template paths, created in order
    engine::Handle<engine::GameObject> clone;  ///< the object created last

    void Awake() override;
};

}  // namespace bulwark
