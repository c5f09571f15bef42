/*
 * Turns queued pointer, key and text events into hook calls on game objects. The backend calls
 * only append to a queue; OnInput drains it once per frame and hands each event that passes the
 * overlay filter to its handler. A press picks two targets, one for press hooks and one for drags,
 * which later moves, releases and the per-frame drag at the end of OnInput reuse. Hooks can
 * destroy or disable objects, so the targets are held as handles and rechecked by
 * CheckTargetsAlive between steps.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {

constexpr PointerHook kPressHooks[] = {PointerHook::Down, PointerHook::Up, PointerHook::Click};
constexpr PointerHook kDragHooks[] = {PointerHook::Drag};

// True when at least one enabled, active behaviour overrides at least one of the given hooks. A
// disabled behaviour does not count, so a press passes through to an ancestor that can still
// react.
template <std::size_t N>
bool Handles(const GameObject& go, const PointerHook (&hooks)[N]) {
    for (Behaviour* b : go.GetComponents<Behaviour>()) {
        if (!b->IsActiveAndEnabled()) continue;
        for (PointerHook h : hooks)
            if (b->OverridesPointerHook(h)) return true;
    }
    return false;
}

// Climbs from the hit object to the root and stops at the first object that handles one of the
// hooks. Null when nothing was hit or no ancestor reacts.
template <std::size_t N>
GameObject* FindHandler(GameObject* hit, const PointerHook (&hooks)[N]) {
    for (Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->GetParent())
        if (Handles(*t->GetGameObject(), hooks)) return t->GetGameObject();
    return nullptr;
}

// Tests the hooks afresh on each call, so an object that is still active stops being a target once
// its last behaviour with such a hook is disabled.
template <std::size_t N>
bool Alive(const GameObject* go, const PointerHook (&hooks)[N]) {
    return go && !go->IsDestroyed() && go->IsActiveInHierarchy() && Handles(*go, hooks);
}

// Calls `hook` on every live behaviour of `go`; one that deactivates the object or disables
// the others stops the rest from hearing it.
template <typename Fn>
void Send(GameObject* go, Fn hook) {
    if (!go) return;
    for (Behaviour* b : go->GetComponents<Behaviour>())
        if (b->IsActiveAndEnabled()) hook(*b);
}

// Gives 0 without an engine. The press frame is then 0 as well, and the "later frame" test in
// OnInput never passes, so no drags are sent.
std::uint64_t FrameNumber() {
    Engine* e = Engine::Current();
    return e ? e->GetClock().GetFrameCount() : 0;
}

// Needs a current engine, unlike FrameNumber.
UiSystem& Ui() { return Engine::Current()->Get<UiSystem>(); }

}  // namespace

// ---- backend side ----------------------------------------------------------------------

void EventSystem::PointerDown(glm::vec2 screen) {
    queue_.push_back({EventKind::Down, screen});
    // Updated at once, while position_ waits for dispatch, so between input phases the two can
    // differ.
    latest_ = screen;
    latestHeld_ = true;
}

void EventSystem::PointerMove(glm::vec2 screen) {
    queue_.push_back({EventKind::Move, screen});
    latest_ = screen;
}

void EventSystem::PointerUp(glm::vec2 screen) {
    queue_.push_back({EventKind::Up, screen});
    latest_ = screen;
    latestHeld_ = false;
}

void EventSystem::KeyDown(Key key, KeyModifiers modifiers) {
    QueuedEvent e{EventKind::KeyDown};
    e.key = key;
    e.modifiers = modifiers;
    queue_.push_back(std::move(e));
}

void EventSystem::KeyUp(Key key) {
    QueuedEvent e{EventKind::KeyUp};
    e.key = key;
    queue_.push_back(std::move(e));
}

void EventSystem::TextInput(std::string utf8) {
    QueuedEvent e{EventKind::Text};
    e.text = std::move(utf8);
    queue_.push_back(std::move(e));
}

// ---- queries ---------------------------------------------------------------------------

bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(position_); }
bool EventSystem::IsPointerOverUI(glm::vec2 screen) { return !Ui().RaycastAll(screen).empty(); }
std::vector<UiHit> EventSystem::RaycastAllUI(glm::vec2 screen) { return Ui().RaycastAll(screen); }

GameObject* EventSystem::GetHovered() const {
    for (const auto& h : hovered_)
        if (GameObject* go = h.Get()) return go;
    return nullptr;
}

void EventSystem::SetSelected(GameObject* go) {
    GameObject* old = selected_.Get();
    // Selecting the selected object again sends neither OnDeselect nor OnSelect.
    if (old == go) return;
    // Stored before the hooks run, so an OnDeselect handler that asks for the selection already
    // gets the new object.
    selected_ = go;
    if (old)
        for (auto* s : old->GetComponents<Selectable>())
            if (s->IsActiveAndEnabled()) s->OnDeselect();
    if (go)
        for (auto* s : go->GetComponents<Selectable>())
            if (s->IsActiveAndEnabled()) s->OnSelect();
}

// Leaves held_ set: the pointer is still physically down. The later release finds no target, sends
// no release or click, and puts the state back to idle.
void EventSystem::CancelPress() {
    target_.Reset();
    dragTarget_.Reset();
}

// ---- dispatch --------------------------------------------------------------------------

PointerEvent EventSystem::MakeEvent() const {
    PointerEvent e;
    e.position = position_;
    e.pressPosition = pressPosition_;
    e.delta = delta_;
    e.pointerId = 0;
    e.dragging = dragging_;
    e.pressed = target_.Get();
    return e;
}

void EventSystem::CheckTargetsAlive() {
    // After a hand-off the target was chosen for its drag hook and may have no press hook at all,
    // so it is judged by the drag hooks; otherwise a plain scroll list would be dropped here.
    if (GameObject* t = target_.Get(); t && !(handedOff_ ? Alive(t, kDragHooks) : Alive(t, kPressHooks)))
        target_.Reset();
    if (GameObject* d = dragTarget_.Get(); d && !Alive(d, kDragHooks)) dragTarget_.Reset();
    if (!target_.Get()) target_.Reset();
    if (!dragTarget_.Get()) dragTarget_.Reset();
}

// `hits` must have been cast at `p`. The point itself is used only when `hits` is empty, to look
// for a scene object.
GameObject* EventSystem::HitAt(glm::vec2 p, const std::vector<UiHit>& hits, bool& overUi) {
    overUi = !hits.empty();
    if (overUi) return hits.front().gameObject;
    if (scenePicker_) return scenePicker_(p);
    // By default a press lands on the nearest collider under the pointer, through the main camera.
    Engine* e = Engine::Current();
    return e ? e->Get<PhysicsWorld>().PickFromScreen(p) : nullptr;
}

// Compares the old chain with the new one and tells only the objects that differ, exits first.
// Moving from one button to its sibling exits the first and enters the second; their common panel
// is in both chains and hears nothing.
void EventSystem::UpdateHover(const std::vector<UiHit>& hits) {
    std::vector<GameObject*> chain;
    if (!hits.empty())
        for (Transform* t = hits.front().gameObject->GetTransform(); t; t = t->GetParent())
            chain.push_back(t->GetGameObject());
    const std::vector<Handle<GameObject>> old = std::move(hovered_);
    // Replaced before any hook runs, so GetHovered already answers with the new chain inside them.
    hovered_.assign(chain.begin(), chain.end());
    const PointerEvent e = MakeEvent();
    for (const auto& h : old) {
        GameObject* go = h.Get();
        if (go && go->IsActiveInHierarchy() && std::find(chain.begin(), chain.end(), go) == chain.end())
            Send(go, [&](Behaviour& b) { b.OnPointerExit(e); });
    }
    for (GameObject* go : chain)
        if (std::none_of(old.begin(), old.end(), [go](const Handle<GameObject>& h) { return h.Get() == go; }))
            if (go->IsActiveInHierarchy()) Send(go, [&](Behaviour& b) { b.OnPointerEnter(e); });
}

void EventSystem::ClearHover() {
    const std::vector<Handle<GameObject>> old = std::move(hovered_);
    hovered_.clear();
    const PointerEvent e = MakeEvent();
    for (const auto& h : old)
        if (GameObject* go = h.Get(); go && go->IsActiveInHierarchy()) Send(go, [&](Behaviour& b) { b.OnPointerExit(e); });
}

void EventSystem::HandleDown(glm::vec2 p) {
    // A second press without a release between them first finishes the old gesture, at the last
    // known position.
    if (held_) HandleUp(position_);
    delta_ = p - position_;
    position_ = pressPosition_ = p;
    held_ = true;
    dragging_ = handedOff_ = false;
    pressedThisFrame_ = true;
    pressFrame_ = FrameNumber();
    // The first drag's delta is measured from the press point.
    lastDragPosition_ = p;
    const auto hits = Ui().RaycastAll(p);
    UpdateHover(hits);
    bool overUi = false;
    GameObject* hit = HitAt(p, hits, overUi);
    pressOverUi_ = overUi;
    // Both searches start at the same hit. They may find one object, or two, such as a button
    // inside a scroll list.
    target_ = FindHandler(hit, kPressHooks);
    dragTarget_ = FindHandler(hit, kDragHooks);

    // Selection does its own search, apart from the press target. Landing on no Selectable, or on
    // a disabled one, clears the selection.
    Selectable* selectable = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
    SetSelected(selectable && selectable->IsActiveAndEnabled() ? selectable->GetGameObject() : nullptr);

    CheckTargetsAlive();  // selecting may have changed things
    const PointerEvent e = MakeEvent();
    Send(target_.Get(), [&](Behaviour& b) { b.OnPointerDown(e); });
}

void EventSystem::HandleMove(glm::vec2 p) {
    delta_ = p - position_;
    position_ = p;
    UpdateHover(Ui().RaycastAll(p));
    // With the default threshold of 10, a press at (100, 100) moved to (107, 107) is about 9.9
    // pixels away and still no drag; (106, 108) is exactly 10 and starts one.
    if (!held_ || dragging_ || glm::distance(p, pressPosition_) < dragThresholdPixels) return;
    dragging_ = true;
    CheckTargetsAlive();
    GameObject* drag = dragTarget_.Get();
    GameObject* press = target_.Get();
    // Without a separate drag target the press target keeps the gesture. It can still be clicked
    // if the pointer comes back to it before release, as only a hand-off rules the click out.
    if (!drag || drag == press) return;
    // The gesture turns into a drag of something else (a list scrolling under a button):
    // the button lets go without a click and the list takes the press over.
    const PointerEvent up = MakeEvent();
    Send(press, [&](Behaviour& b) { b.OnPointerUp(up); });
    target_ = drag;
    // Must be set before the next CheckTargetsAlive, which picks the hooks to test by this flag.
    handedOff_ = true;
    // Drops the distance covered before the hand-off, so the new target's first drag does not jump
    // by the threshold.
    lastDragPosition_ = p;
    CheckTargetsAlive();
    const PointerEvent down = MakeEvent();
    Send(target_.Get(), [&](Behaviour& b) { b.OnPointerDown(down); });
}

void EventSystem::HandleUp(glm::vec2 p) {
    delta_ = p - position_;
    position_ = p;
    // A release without a press only moves the pointer.
    if (!held_) return;
    releasedThisFrame_ = true;
    // What lies under the finger is judged as it lifts, before the release is heard (a
    // release handler that closes a pop does not change where the click landed).
    const auto hits = Ui().RaycastAll(p);
    UpdateHover(hits);
    CheckTargetsAlive();
    if (GameObject* t = target_.Get()) {
        bool overUi = false;
        const bool over = !handedOff_ && FindHandler(HitAt(p, hits, overUi), kPressHooks) == t;
        const PointerEvent e = MakeEvent();
        Send(t, [&](Behaviour& b) { b.OnPointerUp(e); });
        // Tested again because OnPointerUp may have disabled or destroyed the object, which then
        // gets no click.
        if (over && Alive(t, kPressHooks)) Send(t, [&](Behaviour& b) { b.OnPointerClick(e); });
    }
    // Cleared before ClearHover, so the exit events report no pressed object and no drag.
    held_ = dragging_ = handedOff_ = false;
    target_.Reset();
    dragTarget_.Reset();
    if (hoverEndsOnRelease) ClearHover();
}

// A key pressed and released within one frame ends up not held but still counts as pressed this
// frame, since KeyUp leaves keyPressed_ alone.
void EventSystem::HandleKey(const QueuedEvent& e) {
    const std::size_t i = Index(e.key);
    if (e.kind == EventKind::KeyUp) {
        keyHeld_[i] = false;
        return;
    }
    keyHeld_[i] = true;
    keyPressed_[i] = true;
    if (GameObject* s = selected_.Get())
        if (auto* field = s->GetComponent<InputField>(); field && field->IsActiveAndEnabled() && field->IsFocused())
            field->ProcessKey(e.key, e.modifiers);
}

void EventSystem::HandleText(const std::string& text) {
    if (GameObject* s = selected_.Get())
        if (auto* field = s->GetComponent<InputField>(); field && field->IsActiveAndEnabled() && field->IsFocused())
            field->ProcessTextInput(text);
}

void EventSystem::OnInput() {
    // These flags last from one input phase to the next. A press and release dispatched together
    // set both, although the pointer is no longer held afterwards.
    pressedThisFrame_ = releasedThisFrame_ = false;
    keyPressed_.fill(false);
    CheckTargetsAlive();
    std::vector<QueuedEvent> events;
    events.swap(queue_);  // hooks may queue more; those wait for the next frame
    for (std::size_t i = 0; i < events.size(); ++i) {
        const QueuedEvent& e = events[i];
        // Of several moves in a row only the last matters (a mouse reports many a frame).
        if (e.kind == EventKind::Move && i + 1 < events.size() && events[i + 1].kind == EventKind::Move) continue;
        if (overlayFilter_) {
            // The cast relies on EventKind and OverlayEvent::Kind listing the same values in the
            // same order. `text` is a view into the queued event, so a filter must copy what it
            // wants to keep.
            const OverlayEvent seen{static_cast<OverlayEvent::Kind>(e.kind), e.position, e.key, e.text};
            if (overlayFilter_(seen)) continue;
        }
        switch (e.kind) {
            case EventKind::Down: HandleDown(e.position); break;
            case EventKind::Move: HandleMove(e.position); break;
            case EventKind::Up: HandleUp(e.position); break;
            case EventKind::KeyDown:
            case EventKind::KeyUp: HandleKey(e); break;
            case EventKind::Text: HandleText(e.text); break;
        }
        CheckTargetsAlive();
    }
    // A press dispatched in frame 7 gets its first OnDrag in frame 8 at the earliest.
    if (held_ && FrameNumber() > pressFrame_) {
        GameObject* drag = dragTarget_.Get();
        // Until a hand-off, a drag target that is not also the press target hears nothing.
        if (drag && drag == target_.Get()) {
            PointerEvent e = MakeEvent();
            // Zero when the pointer rested, and the hook is still called.
            e.delta = position_ - lastDragPosition_;  // since the last drag, not the last event
            lastDragPosition_ = position_;
            Send(drag, [&](Behaviour& b) { b.OnDrag(e); });
        }
    }
}

}  // namespace engine
