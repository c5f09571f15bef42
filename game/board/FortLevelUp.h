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
/// button; accepting (diamonds or a video) comes with the diamond balance and the ads.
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
    /// True while the pop is open.
    [[nodiscard]] bool IsOpen() const;

private:
    static void Run(Actions& actions);
};

}  // namespace bulwark
