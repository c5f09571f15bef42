/*
 * Moves the tutorial's hint fingers over the screen. FingerLoop runs one coroutine that takes its
 * ends once, then repeats a pass: check the watched object, work out both places, slide, wait. The
 * subclasses supply the ends, the test for a watched object that is gone, the flags to save and
 * the way a place is computed. The ends come from handles kept by GuideManager. FingerMove stands
 * apart: an endless tween tied to being enabled and disabled.
 */
#include "game/tutorial/Fingers.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/tutorial/GuideManager.h"

namespace bulwark {

namespace {

constexpr glm::vec3 kFortLift{0.0f, 3.0f, 3.0f};
constexpr float kSwipe = 200.0f;
constexpr float kSwipeSeconds = 1.0f;

// An object that still exists but is hidden, by itself or through a parent, counts as gone too.
bool Gone(const engine::Handle<engine::GameObject>& h) {
    const engine::GameObject* go = h.Get();
    return !go || !go->IsActiveInHierarchy();
}

// Where `go` is seen, in screen pixels (y down): a UI element at its rect's centre, anything
// else through the main camera.
glm::vec2 ScreenPointOf(engine::GameObject& go, const glm::vec3& lift = glm::vec3(0.0f)) {
    if (auto* rect = go.GetComponent<engine::RectTransform>()) {
        const auto corners = rect->GetScreenCorners();
        return 0.5f * (corners[0] + corners[2]);
    }
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? glm::vec2(camera->WorldToScreenPoint(go.GetTransform()->GetPosition() + lift)) : glm::vec2(0.0f);
}

// The finger's local place on the centred canvas for what is seen at `go`, by the screen mapping.
glm::vec3 MappedPlace(engine::GameObject& go) {
    auto* e = engine::Engine::Current();
    if (!e) return glm::vec3(0.0f);
    const auto& app = e->Get<engine::Application>();
    const glm::vec2 screen = ScreenPointOf(go);
    // The mapping counts y upwards; a UI finger stands on the canvas plane.
    glm::vec3 local = FingerScreenMapping({screen.x, static_cast<float>(app.screenHeight) - screen.y, 0.0f},
                                          app.screenWidth, app.screenHeight);
    local.z = 0.0f;
    return local;
}

// The local place (in `finger`'s parent) of what is seen at `go` raised by `lift`.
glm::vec3 LocalOnScreen(engine::Transform* finger, engine::GameObject& go, const glm::vec3& lift) {
    engine::Transform* parent = finger ? finger->GetParent() : nullptr;
    auto* rect = parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // Without a rectangle as parent there is no local plane to convert into, so the plain screen
    // mapping is used and the lift plays no part.
    if (!rect) return MappedPlace(go);
    glm::vec2 local(0.0f);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, ScreenPointOf(go, lift), local);
    return glm::vec3(local, 0.0f);
}

}  // namespace

glm::vec3 FingerScreenMapping(const glm::vec3& p, int width, int height) {
    // A size of zero or less becomes 1, which keeps the divisions below defined.
    const int w = width > 0 ? width : 1;
    const int h = height > 0 ? height : 1;
    const glm::vec3 half(static_cast<float>(w / 2), static_cast<float>(h / 2), 0.0f);
    // At 1080 x 2340 the ratio is 2.17, so the scale is 750 / 1080 and the top right corner lands
    // at (375, 812.5). At 768 x 1024 the ratio is 1.33, the scale is 1334 / 1024 and the same
    // corner lands at about (500, 667).
    if (static_cast<float>(h) / static_cast<float>(w) > 1.75f) {
        const float r = 750.0f / static_cast<float>(w);
        return p * r - half * r;
    }
    return (p - half) * (1334.0f / static_cast<float>(h));
}

// The old loop is stopped first, so two loops never pull at the same finger. The new one takes its
// ends afresh.
void FingerLoop::ReMove() {
    StopMove();
    move_ = StartRoutine(Move(), "Move");
}

void FingerLoop::StopMove() {
    StopRoutine(move_);
    // The slide is a tween of its own and would run on after the routine has stopped.
    engine::Tweens::Kill(GetTransform());
}

glm::vec3 FingerLoop::PlaceOf(engine::GameObject* go) const {
    return go ? MappedPlace(*go) : GetTransform()->GetLocalPosition();
}

void FingerLoop::RequestWave() {
    if (BrickGenerate* waves = BrickGenerate::Instance(); waves && !waves->IsWaving()) waves->GenerateNewBrick();
}

void FingerLoop::HideParent() {
    if (engine::Transform* parent = GetTransform()->GetParent()) parent->GetGameObject()->SetActive(false);
}

engine::Routine FingerLoop::Move() {
    TakeEnds();
    for (;;) {
        // Tested once per pass, so a watched object that vanishes during a slide is noticed when
        // the 0.8 s wait is over.
        if (WatchedGone()) {
            OnWatchedGone();
            co_return;
        }
        engine::Transform* t = GetTransform();
        // Both places are worked out again on each pass, so the slide follows objects that have
        // moved since the last one.
        const glm::vec3 from = FromWhereItIs() ? t->GetLocalPosition() : PlaceOf(start.Get());
        const glm::vec3 to = PlaceOf(end.Get());
        engine::Tweens::Kill(t);
        t->SetLocalPosition(from);
        // The callback holds a handle rather than a pointer, because the finger may be destroyed
        // before the slide completes.
        engine::Handle<engine::GameObject> held(GetGameObject());
        engine::Tweens::DoLocalMove(t, to, kMoveSeconds).OnComplete([held, from] {
            if (engine::GameObject* go = held.Get()) go->GetTransform()->SetLocalPosition(from);
        });
        co_await engine::WaitSeconds{kMoveSeconds};
    }
}

glm::vec3 BuyFinger::PlaceOf(engine::GameObject* go) const {
    // World positions of the scene's two points, taken as they are.
    if (!go) return GetTransform()->GetLocalPosition();
    // The slide works in local space, so a world position is first brought into the parent's
    // space; without a parent the two are the same.
    engine::Transform* parent = GetTransform()->GetParent();
    return parent ? parent->InverseTransformPoint(go->GetTransform()->GetPosition()) : go->GetTransform()->GetPosition();
}

void MergeFinger::TakeEnds() {
    if (GuideManager* hints = GuideManager::Instance()) {
        start = hints->dragStart;
        end = hints->dragEnd;
    }
}

// A merge takes away at least one of the two forts, so the loss of either one ends the hint.
bool MergeFinger::WatchedGone() const { return Gone(start) || Gone(end); }

void MergeFinger::OnWatchedGone() {
    GamePrefs::SetInt(RecorderKey::MergeGuide, 1);
    GamePrefs::SetInt(RecorderKey::DragGuide, 1);
    RequestWave();
    HideParent();
    if (GuideManager* hints = GuideManager::Instance()) hints->StopMergeGuide();
}

glm::vec3 MergeFinger::PlaceOf(engine::GameObject* go) const {
    if (!go) return GetTransform()->GetLocalPosition();
    return LocalOnScreen(GetTransform(), *go, kFortLift);
}

void DragFinger::TakeEnds() {
    // The hint's start replaces the one set on the finger only when it still exists. The end is
    // left as it was set.
    if (GuideManager* hints = GuideManager::Instance(); hints && hints->draggStart.Get()) start = hints->draggStart;
}

bool DragFinger::WatchedGone() const { return Gone(start); }

void DragFinger::OnWatchedGone() {
    GamePrefs::SetInt(RecorderKey::DragGuide, 1);
    RequestWave();
    HideParent();
}

void TrashFinger::TakeEnds() {
    if (GuideManager* hints = GuideManager::Instance()) start = hints->trashStart;
}

bool TrashFinger::WatchedGone() const { return Gone(start); }

void TrashFinger::OnWatchedGone() {
    GamePrefs::SetInt(RecorderKey::TrashGuide, 1);
    HideParent();
    if (GuideManager* hints = GuideManager::Instance()) hints->StopTrashGuide();
}

void FingerMove::OnEnable() {
    engine::Transform* t = GetTransform();
    // Home is read only when no swipe is under way. A second enable without a disable between
    // would otherwise take a place in mid-swipe as home, and the finger would creep to the left.
    if (!moving_) home_ = t->GetLocalPosition();
    moving_ = true;
    engine::Tweens::Kill(t);
    t->SetLocalPosition(home_);
    engine::Tweens::DoLocalMoveX(t, home_.x - kSwipe, kSwipeSeconds)
        .SetEase(engine::Ease::InSine)
        .SetUpdate(true)
        .SetLoops(-1, engine::LoopType::Restart);
}

void FingerMove::OnDisable() {
    engine::Tweens::Kill(GetTransform());
    // Back to home before the flag is cleared, so that the next enable reads the true home again.
    GetTransform()->SetLocalPosition(home_);
    moving_ = false;
}

}  // namespace bulwark
