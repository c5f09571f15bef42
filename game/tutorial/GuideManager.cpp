/*
 * Runs the one-finger hints over the main scene: a start method shows a finger, opens the shared
 * mask over a target rectangle and may raise a flag, and its stop method undoes that. Both go
 * through Begin and End, so one mask and one Guide serve every hint. While isOpenGuide is set, the
 * start and stop methods return at once, leaving flags and objects as they were. LateUpdate keeps
 * the buy and merge rectangles over their board objects, and the flags feed AnyHint and Describe.
 */
#include "game/tutorial/GuideManager.h"

#include "game/modes/Eventt.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/Plantform3D.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShootShopBuy_Button.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/tutorial/Fingers.h"
#include "game/tutorial/Guide.h"
#include "game/tutorial/GuideController.h"

#include <nlohmann/json.hpp>

namespace bulwark {

// Finds the manager through the running engine, so it gives null when no engine is current; the
// lookup relies on Awake having registered this object.
GuideManager* GuideManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GuideManager>() : nullptr;
}

namespace {

// Copies the world position, so the finger and the rectangle may sit under different parents.
// Either one may be null, in which case nothing moves.
void PlaceOn(engine::GameObject* finger, engine::RectTransform* rect) {
    if (finger && rect) finger->GetTransform()->SetPosition(rect->GetTransform()->GetPosition());
}

// Passes a missing finger on as null, so callers need one test for both an unset finger object and
// one without the script.
template <typename T>
T* FingerOf(engine::GameObject* finger) {
    return finger ? finger->GetComponentInChildren<T>(true) : nullptr;
}

// Keeps `rect` over the screen place of `objects` (board objects seen through the main
// camera), at least `minSize` across plus `padding`.
void Follow(engine::RectTransform* rect, std::initializer_list<engine::GameObject*> objects, float minSize,
            float padding) {
    // Each object's world position goes to the screen and then into the space of the rectangle's
    // parent, where the points' bounding box is built. Without a main camera or a parent rectangle
    // there is no such space, and the rectangle keeps its place.
    const engine::Camera* camera = engine::Camera::Main();
    engine::Transform* parentT = rect ? rect->GetTransform()->GetParent() : nullptr;
    auto* parent = parentT ? parentT->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!camera || !parent) return;
    bool any = false;
    glm::vec2 lo(0.0f), hi(0.0f);
    for (engine::GameObject* go : objects) {
        if (!go) continue;
        const glm::vec2 screen(camera->WorldToScreenPoint(go->GetTransform()->GetPosition()));
        glm::vec2 local(0.0f);
        // A point that can't be mapped is skipped, so the remaining objects alone decide the box.
        if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, local)) continue;
        // The first mapped point seeds both corners; starting from the zero vector would stretch
        // the box to the parent's origin.
        lo = any ? glm::min(lo, local) : local;
        hi = any ? glm::max(hi, local) : local;
        any = true;
    }
    if (!any) return;
    // The anchors are joined in the parent's centre first, because stretched anchors would make
    // the size delta an addition to the parent's size instead of the full size.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition(0.5f * (lo + hi));
    // Padding is added before the minimum is applied, not on top of it. With corners (10, 20) and
    // (110, 50), padding 40 and minimum 170, the padded size (140, 70) becomes (170, 170), centred
    // on (60, 35).
    rect->SetSizeDelta(glm::max(hi - lo + glm::vec2(padding), glm::vec2(minSize)));
}

}  // namespace

// Does nothing while the buy button reports itself blocked, so a tap here obeys the same condition
// as that button.
void GuideManager::TapBuy() {
    if (ShootShopBuy_Button::IsBlocked()) return;
    if (ShootShop3D* shop = ShootShop3D::Instance()) shop->OnBuyBtn();
}

void GuideManager::LateUpdate() {
    Follow(rectBuy.Get(), {buyObject.Get()}, kBuyRectSize, 0.0f);
    engine::GameObject* a = dragStart.Get();
    engine::GameObject* b = dragEnd.Get();
    // An end of the drag that isn't set falls back to the board's first or second platform. The
    // board needs at least two, since both indices are read here.
    if (!a || !b)
        if (Plantform3D* board = Plantform3D::Instance(); board && board->plantforms.size() >= 2) {
            if (!a) a = board->plantforms[0].Get();
            if (!b) b = board->plantforms[1].Get();
        }
    // The padding counts for both sides of the pair, hence twice the single value.
    Follow(rectMerge.Get(), {a, b}, kBuyRectSize, 2.0f * kFortRectPadding);
    // Rewritten on each pass, so the object pressed through the mask is dropped once the trash
    // hint's flag falls, without StopTrashGuide having to clear it.
    if (Guide* spot = guideInstance.Get()) spot->passThrough = trashGuiding ? trashStart : engine::Handle<engine::GameObject>{};
}

// Caches the mask's Guide once. With no mask set, guideInstance stays empty and Begin skips the
// retargeting.
void GuideManager::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    if (engine::GameObject* mask = guideMask.Get()) guideInstance = mask->GetComponent<Guide>();
}

void GuideManager::Start() {
    PlaceOn(buyFinger.Get(), rectBuy.Get());
    PlaceOn(mergeFinger.Get(), rectMerge.Get());
    PlaceOn(autoFinger.Get(), rectAuto.Get());
    PlaceOn(speedUpFinger.Get(), rectSpeedUp.Get());
    PlaceOn(bombFinger.Get(), rectBomb.Get());
}

// True while one of the flags listed here is up. The bomb and menu flags are not among them, and
// the drag and home hints raise no flag, so those four don't show in the result.
bool GuideManager::AnyHint() const noexcept {
    return buyGuiding || mergeGuiding || trashGuiding || automergeGuiding || accelerateGuiding || aimGuiding ||
           speedupGuiding || ufoGuiding || challengeGuiding || turntableGuiding || rankupGuiding || bankGuiding ||
           battleGuiding;
}

// The mask is shared, so starting a second hint moves the opening to its rectangle. The rectangle
// must have its final place before this call, since the view is refreshed and the finger placed
// from it here. `flag` is null for hints that keep no state, and `placeFinger` is false where the
// finger's own position is to be kept.
void GuideManager::Begin(engine::GameObject* finger, engine::RectTransform* rect, bool* flag, bool placeFinger) {
    if (finger) finger->SetActive(true);
    if (engine::GameObject* mask = guideMask.Get()) mask->SetActive(true);
    if (Guide* spot = guideInstance.Get()) {
        spot->_canRefresh = true;
        spot->_target = rect;
        spot->_RefreshView();
    }
    if (placeFinger) PlaceOn(finger, rect);
    if (flag) *flag = true;
}

// Hides the mask whichever hint opened it, and may be called when the hint isn't running: the same
// values are simply written again.
void GuideManager::End(engine::GameObject* finger, bool* flag) {
    if (finger) finger->SetActive(false);
    if (engine::GameObject* mask = guideMask.Get()) mask->SetActive(false);
    if (flag) *flag = false;
}

// Makes the spawner reset the fort being dragged, so a hint doesn't open in the middle of a drag.
void GuideManager::CancelDrag() {
    if (FortGenerate3D* spawner = FortGenerate3D::Instance()) spawner->ResetDragFort();
}

void GuideManager::BuyGuide() {
    if (isOpenGuide) return;
    Begin(buyFinger.Get(), rectBuy.Get(), &buyGuiding, true);
    // The finger's movement is restarted after Begin has activated and placed it, so it sets out
    // from the buy rectangle.
    if (auto* finger = FingerOf<BuyFinger>(buyFinger.Get())) finger->ReMove();
}

void GuideManager::StopBuyGuide() {
    if (isOpenGuide) return;
    // The movement is stopped while the finger object is still active; End then switches it off.
    if (auto* finger = FingerOf<BuyFinger>(buyFinger.Get())) finger->StopMove();
    End(buyFinger.Get(), &buyGuiding);
}

void GuideManager::MergeGuide() {
    if (isOpenGuide) return;
    Begin(mergeFinger.Get(), rectMerge.Get(), &mergeGuiding, true);
    // The finger's loop shows the way between the two forts and ends the hint once they are
    // merged; without it the hint would hold the quick buy and the tabs for the session.
    if (auto* finger = FingerOf<MergeFinger>(mergeFinger.Get())) finger->ReMove();
}

void GuideManager::StopMergeGuide() {
    if (isOpenGuide) return;
    End(mergeFinger.Get(), &mergeGuiding);
}

void GuideManager::DragGuide() {
    if (isOpenGuide) return;
    // No flag is passed, so this hint is tracked only by its visible finger and mask.
    Begin(dragFinger.Get(), rectDrag.Get(), nullptr, false);
    if (auto* finger = FingerOf<DragFinger>(dragFinger.Get())) finger->ReMove();
}

void GuideManager::StopDragGuide() {
    if (isOpenGuide) return;
    End(dragFinger.Get(), nullptr);
}

void GuideManager::TrashGuide() {
    if (isOpenGuide) return;
    Begin(trashFinger.Get(), rectTrash.Get(), &trashGuiding, false);
    if (auto* finger = FingerOf<TrashFinger>(trashFinger.Get())) finger->ReMove();
    // Set here as well as in LateUpdate, so the fort can be pressed as soon as the hint opens.
    CancelDrag();
    // The finger's loop places it by the screen mapping over the whole canvas, so its layer
    // stays where it is. The hinted fort is pressed through the mask.
    if (Guide* spot = guideInstance.Get()) spot->passThrough = trashStart;
}

void GuideManager::StopTrashGuide() {
    if (isOpenGuide) return;
    End(trashFinger.Get(), &trashGuiding);
}

void GuideManager::AutoGuide() {
    if (isOpenGuide) return;
    CancelDrag();
    Begin(autoFinger.Get(), rectAuto.Get(), &automergeGuiding, true);
}

void GuideManager::StopAutoGuide() {
    if (isOpenGuide) return;
    End(autoFinger.Get(), &automergeGuiding);
}

void GuideManager::AccelerateGuid() {
    if (isOpenGuide) return;
    CancelDrag();
    Begin(accelerateFinger.Get(), rectAccelerate.Get(), &accelerateGuiding, true);
}

void GuideManager::StopAccelerateGuide() {
    if (isOpenGuide) return;
    End(accelerateFinger.Get(), &accelerateGuiding);
}

void GuideManager::AimGuide() {
    if (isOpenGuide) return;
    CancelDrag();
    Begin(aimFinger.Get(), rectAim.Get(), &aimGuiding, false);
}

void GuideManager::StopAimGuide() {
    if (isOpenGuide) return;
    End(aimFinger.Get(), &aimGuiding);
}

void GuideManager::SpeedUpGuide() {
    if (isOpenGuide) return;
    CancelDrag();
    Begin(speedUpFinger.Get(), rectSpeedUp.Get(), &speedupGuiding, true);
}

void GuideManager::StopSpeedUpGuide() {
    if (isOpenGuide) return;
    End(speedUpFinger.Get(), &speedupGuiding);
}

void GuideManager::UFOGuide() {
    if (isOpenGuide) return;
    // Game time stands still from here, so the saucer stays where the opening is about to be
    // placed.
    engine::Time::SetTimeScale(0.0f);
    // The hole and the finger go where the saucer stopped, so the tap the hint asks for
    // reaches it through the mask.
    if (Eventt* ufo = Eventt::Instance()) Follow(rectUfo.Get(), {ufo->GetGameObject()}, 170.0f, 40.0f);
    // Runs after Follow, because Begin copies the rectangle's position to the finger and refreshes
    // the mask from it.
    Begin(ufoFinger.Get(), rectUfo.Get(), &ufoGuiding, true);
    if (engine::RectTransform* rect = rectUfo.Get()) rect->GetGameObject()->SetActive(true);
    CancelDrag();
}

void GuideManager::StopUFOGuide() {
    if (isOpenGuide) return;
    End(ufoFinger.Get(), &ufoGuiding);
    if (engine::RectTransform* rect = rectUfo.Get()) rect->GetGameObject()->SetActive(false);
}

void GuideManager::BombGuide() {
    // A repeated call while the hint is up changes nothing.
    if (isOpenGuide || bombGuiding) return;
    // A hint on a button the player cannot see, or over a scripted guide, would stop the game
    // behind a finger pointing at nothing.
    if (GuideController* guide = GuideController::Instance()) {
        if (guide->IsGuideRunning()) return;
        // With the tutorial switched off no button is locked, so the pepper lock matters only
        // while it is on.
        if (!guide->isCloseGuide && !GuideController::IsOpened(BtnLimitType::Pepper)) return;
        // Checks the whole hierarchy, so a hidden parent counts as a hidden button too.
        if (engine::GameObject* pepper = guide->skillBtnList[0].Get(); pepper && !pepper->IsActiveInHierarchy()) return;
    }
    // Time stops only after every check has passed; an early return must not leave the game
    // frozen.
    engine::Time::SetTimeScale(0.0f);
    Begin(bombFinger.Get(), rectBomb.Get(), &bombGuiding, true);
}

void GuideManager::StopBombGuide() {
    if (isOpenGuide) return;
    // Read before End clears the flag. Only a hint that was running restores normal speed, so a
    // stray stop call can't resume a game paused for another reason.
    const bool was = bombGuiding;
    End(bombFinger.Get(), &bombGuiding);
    if (was) engine::Time::SetTimeScale(1.0f);
}

// Defines a start and stop pair for hints with no extra steps: cancel the drag, then open with the
// finger left where it stands. `flag` is a pointer, so nullptr gives a hint without state, as for
// home.
#define BULWARK_PLAIN_HINT(Start, Stop, finger, rect, flag) \
    void GuideManager::Start() {                            \
        if (isOpenGuide) return;                            \
        CancelDrag();                                       \
        Begin(finger.Get(), rect.Get(), flag, false);       \
    }                                                       \
    void GuideManager::Stop() {                             \
        if (isOpenGuide) return;                            \
        End(finger.Get(), flag);                            \
    }

BULWARK_PLAIN_HINT(MenuGuide, StopMenuGuide, menuFinger, rectMenu, &menuGuiding)
BULWARK_PLAIN_HINT(ChallengeGuide, StopChallengeGuide, ChallengeFinger, rectChallenge, &challengeGuiding)
BULWARK_PLAIN_HINT(TurntableGuide, StopTurntableGuide, turntableFinger, rectTurntable, &turntableGuiding)
BULWARK_PLAIN_HINT(HomeGuide, StopHomeGuide, homeFinger, rectHome, nullptr)
BULWARK_PLAIN_HINT(RankGuide, StopRankGuide, rankFinger, rectRank, &rankupGuiding)
BULWARK_PLAIN_HINT(BankGuide, StopBankGuide, bankFinger, rectBank, &bankGuiding)
BULWARK_PLAIN_HINT(BattleGuide, StopBattleGuide, battleFinger, rectBattle, &battleGuiding)

#undef BULWARK_PLAIN_HINT

void GuideManager::Describe(nlohmann::json& out) const {
    // Reports the raw flags by short names, including bomb and menu, which AnyHint leaves out;
    // drag and home have no flag to report.
    out["hints"] = {{"buy", buyGuiding},         {"merge", mergeGuiding},           {"trash", trashGuiding},
                    {"auto", automergeGuiding},  {"accelerate", accelerateGuiding}, {"aim", aimGuiding},
                    {"speedUp", speedupGuiding}, {"ufo", ufoGuiding},               {"bomb", bombGuiding},
                    {"menu", menuGuiding},       {"challenge", challengeGuiding},   {"turntable", turntableGuiding},
                    {"rank", rankupGuiding},     {"bank", bankGuiding},             {"battle", battleGuiding}};
}

}  // namespace bulwark
