#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace bulwark {

class ModalPop;

/// The accelerate boost's pop: opened by the side menu's accelerate entry, it pauses the game
/// and counts once in `Gold::PopCount` until it has closed (0.3 s each way, real time). Its
/// offers come with the boost's run.
class AccelerateMergePop : public engine::Behaviour {
public:
    [[nodiscard]] static AccelerateMergePop* Instance();

    engine::Handle<ModalPop> accelerateMergePop;  ///< the pop, shown while open

    void Awake() override;
    /// Opens the pop (a press while it shows is ignored).
    void OnOpenBtn();
    /// Closes it (a press while it closes is ignored).
    void OnCloseBtn();
};

}  // namespace bulwark
