#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace bulwark {

/// A chest's box model.
enum class BoxType { Wood = 0, Gold = 1, Arg = 2 };

/// The three box models of the chest reveal: one shows at a time and plays "OpenBox".
class ChooseBox : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::GameObject>> boxs;  ///< by `BoxType`
    std::vector<engine::Handle<engine::Animator>> anis;    ///< their animators
    engine::Handle<ChooseBox> instance;                    ///< itself

    static constexpr const char* kOpenState = "OpenBox";

    void Awake() override;
    /// Hides every model and shows the one of `index`.
    void Choose(BoxType index);
    /// That model's animator plays "OpenBox".
    void PlayAni(BoxType index);
};

}  // namespace bulwark
