#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

/// The finger-hint manager of the main scene: one flag per hint, true while it runs. The
/// board, the shop buttons and the bars refuse presses while the flags they name are set.
class GuideManager : public engine::Behaviour {
public:
    /// The scene's manager; may be null (callers test it).
    [[nodiscard]] static GuideManager* Instance();

    bool buyGuiding = false;
    bool mergeGuiding = false;
    bool trashGuiding = false;
    bool aimGuiding = false;
    bool ufoGuiding = false;
    bool speedupGuiding = false;
    bool automergeGuiding = false;
    bool accelerateGuiding = false;
    bool challengeGuiding = false;
    bool rankupGuiding = false;
    bool turntableGuiding = false;
    bool bankGuiding = false;
    bool battleGuiding = false;
    bool bombGuiding = false;

    engine::Handle<engine::GameObject> trashStart;  ///< the fort the trash hint points at
    engine::Handle<engine::GameObject> dragStart;   ///< first free fort of the first-buy lesson
    engine::Handle<engine::GameObject> dragEnd;     ///< its merge target
    engine::Handle<engine::GameObject> dragFinger;

    void Awake() override;

    /// Ends the buy hint (the first quick buy is done).
    void StopBuyGuide();
    /// Starts the merge hint between `dragStart` and `dragEnd`.
    void MergeGuide();
    /// A merge was made on the board. The merge hint's end writes "MergeGuide" = 1, which the
    /// fort drops wait for; until that hint has its finger, the first merge of a game stands
    /// for its end, or the drops would never start.
    void OnFortsMerged();
    /// The pepper bomb hint: pauses the game with a finger on the pepper button. The finger
    /// comes with the finger hints; until then nothing starts, so the game never stops for a
    /// hint nobody can see.
    void BombGuide();
    /// Ends the pepper bomb hint: the game runs again and the flag is clear.
    void StopBombGuide();
    /// The speed-up hint: a finger on the side menu's speed-up entry. The finger comes with the
    /// finger hints; until then nothing starts (`speedupGuiding` stays false).
    void SpeedUpGuide();
    /// The UFO hint: pauses the game with a finger and the spotlight on the UFO. The finger
    /// comes with the finger hints; until then nothing starts.
    void UFOGuide() {}
    /// Ends the UFO hint: its flag is clear.
    void StopUFOGuide() { ufoGuiding = false; }
    /// Ends the speed-up hint (the side menu's speed-up entry was pressed during it).
    void StopSpeedUpGuide();
    /// Ends the auto-merge hint (the bottom bar's auto-merge button was pressed during it).
    void StopAutoGuide();
    /// Ends the accelerate hint (the side menu's accelerate entry was pressed during it).
    void StopAccelerateGuide();
    /// Ends the wheel hint (the wheel was opened during it).
    void StopTurntableGuide();
    /// Ends the battle hint (an invitation was opened during it).
    void StopBattleGuide();
};

}  // namespace bulwark
