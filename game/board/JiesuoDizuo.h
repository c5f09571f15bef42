#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {
class Button;
}

namespace bulwark {

/// Keeps the two lockable bases (slots 13 and 14) locked until a rewarded video opens them,
/// base 1 first, and owns the unlock pop. "UnlockingBase" counts the bases still locked
/// (2, 1, 0); it is seeded when the keeper is made, which the scene does before anything can
/// buy, so the full-board test never counts a locked base as free.
///
/// A save from before the locks may already hold forts on the bases: when the count is first
/// seeded, every base up to the last one holding a fort (in unlock order) counts as open, so
/// no fort ends up under a lock.
class JiesuoDizuo : public engine::Behaviour {
public:
    /// The rewarded-video placement of an unlock.
    static constexpr int kUnlockPlacement = -4;
    /// Bases a new game starts with locked.
    static constexpr int kLockedAtStart = 2;

    /// The scene's keeper; null outside the main scene.
    [[nodiscard]] static JiesuoDizuo* Instance();

    engine::Handle<engine::GameObject> _back;   ///< the pop's back button
    engine::Handle<engine::GameObject> _adbtn;  ///< the pop's video button
    engine::Handle<engine::GameObject> JiesuoPop;
    engine::Handle<engine::GameObject> dizuo1, dizuo2;                      ///< locked-base models
    engine::Handle<engine::GameObject> DizuoTexiao1, DizuoTexiao2;          ///< locked-base effects
    engine::Handle<engine::GameObject> JiesuoGuangquan1, JiesuoGuangquan2;  ///< rings shown at the unlock
    engine::Handle<engine::GameObject> BlueBG1, BlueBG2;                    ///< blue backdrops of a locked base
    engine::Handle<engine::GameObject> tag1, tag2;                          ///< the slot objects of base 1 and base 2
    engine::Handle<engine::Button> button;  ///< the unlock button that opened the pop (or was handed to `SetBtn`)

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// Seeds "UnlockingBase" when absent, registers the keeper and shows each base as locked or open.
    void Init();
    /// An unlock button's tap: opens the pop and pauses, unless a scripted guide runs or no
    /// base is left locked.
    void OpenPop(engine::Button* btn);
    /// Remembers `btn` and takes every action off it (both bases are open); its picture goes too.
    void SetBtn(engine::Button* btn);
    /// Keeps `btn` among the unlock buttons, all of which the last unlock leaves without action.
    void Watch(engine::Button* btn);
    void OnBackBtn();
    /// Asks for the unlock video; a watched one opens the next base.
    void OnAdBtn();

    /// The "UnlockingBase" value a store without it starts from (see the class comment).
    [[nodiscard]] static int SeedFromSavedForts();

private:
    void ShowBase(int base, bool locked);
    void Unlock();

    std::vector<engine::Handle<engine::Button>> buttons_;  ///< every unlock button
    bool videoPending_ = false;  ///< one unlock video at a time
};

}  // namespace bulwark
