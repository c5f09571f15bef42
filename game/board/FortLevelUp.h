#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace bulwark {

/// The fort level-up offer: from time to time a purchase opens this pop instead, offering the
/// fort one level higher for the same gold. The buyer that opens it registers what accepting
/// and declining mean. So far the pop opens, shows its two levels and declines by its close
/// button; accepting costs 5 diamonds or a rewarded video (placement -2).
class FortLevelUp : public engine::Behaviour {
public:
    using Actions = std::vector<std::function<void()>>;

    /// The scene's offer; null outside the main scene.
    [[nodiscard]] static FortLevelUp* Instance();

    engine::Handle<engine::GameObject> fortLevelUpPop;  ///< the pop
    int lastLevel = 0;  ///< the offered level
    int newLevel = 0;   ///< the level above
    std::string lastName, newName;  ///< their name keys
    Actions AdFinish;       ///< accept action of a shop row
    Actions AdFinishQuick;  ///< accept action of a quick buy
    Actions AdBack;         ///< decline action of a shop row
    Actions AdBackQuick;    ///< decline action of a quick buy

    void Awake() override;

    /// Clears the four action lists, fills the pop for `level`, shows it and pauses the game.
    /// Callers register their actions right after.
    void OpenPop(int level);
    /// The close button: hides the pop, runs the decline actions and resumes the game.
    void ClosePop();
    /// Runs the accept actions, hides the pop, closes the shop page and resumes the game
    /// (what the diamond and video buttons do once they are paid).
    void Accept();
    /// The diamond button: with fewer than 5 diamonds the "NoDiamond" toast and the pop stays;
    /// otherwise 5 diamonds are charged and the offer is accepted. `level` is not used.
    void OnDiamondBtn(int level);
    /// The video button: a rewarded video (placement -2); watched, the offer is accepted. The
    /// game runs again on either answer (after a failed video the pop stays open). `level` is
    /// not used.
    void OnAdBtn(int level);
    /// True while the pop is open.
    [[nodiscard]] bool IsOpen() const;

private:
    static void Run(Actions& actions);
};

}  // namespace bulwark
