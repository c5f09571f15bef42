#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class RectTransform;
}

namespace bulwark {

class Guide;

/// The one-off finger hints of the main scene: a finger on a control and the spotlight mask
/// around it, one start and one stop per hint and one flag per hint, set while it is up. The
/// board, the shop buttons and the bars refuse presses while the flags they name are set; the
/// keys that keep a hint from coming back are written by the features themselves.
class GuideManager : public engine::Behaviour {
public:
    /// The scene's manager; may be null (callers test it).
    [[nodiscard]] static GuideManager* Instance();

    bool isOpenGuide = false;  ///< while set, every start and stop does nothing

    bool buyGuiding = false;
    bool mergeGuiding = false;
    bool trashGuiding = false;
    bool automergeGuiding = false;
    bool accelerateGuiding = false;
    bool aimGuiding = false;
    bool speedupGuiding = false;
    bool ufoGuiding = false;
    bool challengeGuiding = false;
    bool turntableGuiding = false;
    bool rankupGuiding = false;
    bool bankGuiding = false;
    bool battleGuiding = false;
    bool bombGuiding = false;
    bool menuGuiding = false;

    engine::Handle<engine::GameObject> guideMask;  ///< the spotlight mask (carries a `Guide`)
    engine::Handle<Guide> guideInstance;

    // The fingers of the hints and the controls they point at (scene data; any may be unset).
    engine::Handle<engine::GameObject> buyFinger, mergeFinger, dragFinger, trashFinger, autoFinger,
        accelerateFinger, aimFinger, speedUpFinger, ufoFinger, menuFinger, ChallengeFinger, turntableFinger,
        homeFinger, rankFinger, bankFinger, battleFinger, bombFinger;
    engine::Handle<engine::RectTransform> rectBuy, rectMerge, rectDrag, rectTrash, rectAuto, rectAccelerate, rectAim,
        rectSpeedUp, rectUfo, rectMenu, rectChallenge, rectTurntable, rectHome, rectRank, rectBank, rectBattle,
        rectBomb;

    engine::Handle<engine::GameObject> dragStart;   ///< the first fort a new player buys
    engine::Handle<engine::GameObject> dragEnd;     ///< the second, its merge partner
    engine::Handle<engine::GameObject> draggStart;  ///< where the drag finger starts
    engine::Handle<engine::GameObject> trashStart;  ///< the fort the trash hint points at
    engine::Handle<engine::GameObject> buyObject;   ///< the quick buy's button on the board, which `rectBuy` covers

    /// The quick buy's button is on the board: `rectBuy` keeps over its screen place and does
    /// what a tap on it does. `rectMerge` keeps over the two forts of the merge hint (the first
    /// two slots before they are bought).
    static constexpr float kBuyRectSize = 180.0f;
    static constexpr float kFortRectPadding = 70.0f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    /// What a tap on `rectBuy` (or its guided copy) does: the quick buy's purchase, unless
    /// a hint or an open pop refuses it.
    static void TapBuy();

    /// True while any of the thirteen hint flags the gates test is set.
    [[nodiscard]] bool AnyHint() const noexcept;

    void BuyGuide();
    void StopBuyGuide();
    /// The merge hint between `dragStart` and `dragEnd`; its finger shows the way and ends it
    /// when the two are merged.
    void MergeGuide();
    void StopMergeGuide();
    void DragGuide();
    void StopDragGuide();
    /// The trash hint on `trashStart`; its finger ends it when that fort has left the board.
    void TrashGuide();
    void StopTrashGuide();
    void AutoGuide();
    void StopAutoGuide();
    void AccelerateGuid();
    void StopAccelerateGuide();
    void AimGuide();
    void StopAimGuide();
    void SpeedUpGuide();
    void StopSpeedUpGuide();
    void UFOGuide();
    void StopUFOGuide();
    /// The pepper bomb hint pauses the game with a finger on the pepper button; it starts only
    /// while that button is unlocked and shown and no scripted guide runs.
    void BombGuide();
    /// Ends the pepper bomb hint: the game runs again.
    void StopBombGuide();
    void MenuGuide();
    void StopMenuGuide();
    void ChallengeGuide();
    void StopChallengeGuide();
    void TurntableGuide();
    void StopTurntableGuide();
    void HomeGuide();
    void StopHomeGuide();
    void RankGuide();
    void StopRankGuide();
    void BankGuide();
    void StopBankGuide();
    void BattleGuide();
    void StopBattleGuide();

    void Describe(nlohmann::json& out) const override;

private:
    /// Shows `finger` and the mask around `rect` and sets `flag` (when given).
    void Begin(engine::GameObject* finger, engine::RectTransform* rect, bool* flag, bool placeFinger);
    /// Hides `finger` and the mask and clears `flag` (when given).
    void End(engine::GameObject* finger, bool* flag);
    static void CancelDrag();
};

}  // namespace bulwark
