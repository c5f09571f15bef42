#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace bulwark {

/// A level button of the level select, the other way into a level beside the cells: only the
/// current level's button starts it (`DoMask`); passed and locked levels show their marks.
class ChallengeManager : public engine::Behaviour {
public:
    int lv = 1;
    engine::Handle<engine::GameObject> owner;   ///< the passed mark
    engine::Handle<engine::GameObject> unlock;  ///< the locked mark
    engine::Handle<engine::Button> normalBtn;

    void OnEnable() override;
    void Init();
    /// Starts this button's level (or opens the retry pop when no try is left).
    void DoMask();
    /// The retry pop of the level button.
    void AdRetry();

private:
    engine::ListenerId listener_{};
    bool hasListener_ = false;
};

}  // namespace bulwark
