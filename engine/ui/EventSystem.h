#pragma once
#include "engine/core/Object.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/Key.h"
#include "engine/ui/UiSystem.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// Routes the one pointer (mouse or touch) and the keyboard to the game.
///
/// The backend (window or test) calls PointerDown/Move/Up in screen pixels (y down) and
/// KeyDown/KeyUp/TextInput; the events are queued and dispatched in order in the input
/// phase of the next frame, before any Update, so Update code sees this frame's input.
///
/// Who gets the pointer. A press first ray-casts the UI (UiSystem::RaycastAll): the
/// top-most graphic that takes input there wins, even if nothing on it reacts (a dimming
/// backdrop swallows the press). Only when no UI is hit does the scene picker (by default
/// the nearest collider under the pointer through the main camera) name a scene object. From the
/// object hit, the press goes to the nearest object, itself or an ancestor, with a live
/// behaviour that overrides OnPointerDown, OnPointerUp or OnPointerClick (the press
/// target: a Button above its Image), and drags to the nearest with one that overrides
/// OnDrag (the drag target: a scroll list above its rows). Hooks are called on every live
/// behaviour of the target object, in component order.
///
/// Press, drag, release and cancel (one pointer; "alive" = not destroyed, active in the
/// hierarchy, and still with a live behaviour overriding the hook kind it was chosen for):
///
/// | state   | event                           | what happens                                                      | next    |
/// |---------|---------------------------------|-------------------------------------------------------------------|---------|
/// | idle    | down                            | hover updates; press target gets OnPointerDown                    | held    |
/// | idle    | move                            | hover updates (enter/exit)                                        | idle    |
/// | held    | move                            | hover updates; past `dragThresholdPixels` from the press point the | held    |
/// |         |                                 | gesture is a drag (`dragging` true from then on)                  |         |
/// | held    | drag starts, drag target is a   | hand-off: the press target gets OnPointerUp (and will get no      | held    |
/// |         | different object                | click); the drag target gets OnPointerDown and becomes the target |         |
/// | held    | each later frame                | drag target gets OnDrag (every frame while held, moved or not;    | held    |
/// |         |                                 | from the frame after the press; before a hand-off only when it is |         |
/// |         |                                 | also the press target)                                            |         |
/// | held    | target no longer alive          | cancelled: it gets nothing more (no release, no click)            | held    |
/// | held    | up                              | target gets OnPointerUp, then OnPointerClick if the press target  | idle    |
/// |         |                                 | under the pointer at release is the same object and no hand-off   |         |
/// |         |                                 | happened; with `hoverEndsOnRelease` every hovered object exits    |         |
/// | held    | down (a lost release)           | handled as up at the old position, then as down                   | held    |
/// | any     | CancelPress()                   | as "target no longer alive"                                       | same    |
///
/// Hover: UI only. The hovered chain is the top-most UI object under the pointer and its
/// ancestors; on each pointer event objects that leave the chain get OnPointerExit and
/// objects that join it get OnPointerEnter (deepest first), also while a press or a drag
/// on a scene object is in progress.
///
/// Keyboard: keys are tracked for IsKeyHeld / WasKeyPressedThisFrame; key presses and text
/// go to the selected object's InputField when it is being edited. A press selects the
/// Selectable it lands on (or clears the selection), which ends editing elsewhere.
class EventSystem : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::eventSystem;
    using ScenePicker = std::function<GameObject*(glm::vec2 screen)>;

    float dragThresholdPixels = 10.0f;
    /// Touch behaviour: the pointer leaves everything when it is lifted.
    bool hoverEndsOnRelease = true;

    // ---- backend side: queued until the next input phase --------------------------------
    void PointerDown(glm::vec2 screen);
    void PointerMove(glm::vec2 screen);
    void PointerUp(glm::vec2 screen);
    void KeyDown(Key key, KeyModifiers modifiers = {});
    void KeyUp(Key key);
    /// Text typed (after the keyboard layout and input method), UTF-8.
    void TextInput(std::string utf8);

    /// An event as the immediate-mode pass sees it, before the UI does.
    struct OverlayEvent {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text } kind;
        glm::vec2 position{0.0f};
        Key key = Key::Unknown;
        std::string_view text;
    };
    /// Sees every event first, in the input phase; an event it answers true for (a press on
    /// one of its widgets and the rest of that gesture, typing into its text field) reaches
    /// nothing else. The immediate pass installs it; empty: none.
    void SetOverlayFilter(std::function<bool(const OverlayEvent&)> filter) { overlayFilter_ = std::move(filter); }

    // ---- configuration -----------------------------------------------------------------
    /// What a press outside the UI lands on; null (the default) asks the physics world for
    /// the nearest collider through the main camera.
    void SetScenePicker(ScenePicker picker) { scenePicker_ = std::move(picker); }
    /// Where pasted text comes from; unset pastes nothing.
    void SetClipboardReader(std::function<std::string()> reader) { clipboard_ = std::move(reader); }
    [[nodiscard]] std::string ReadClipboard() const { return clipboard_ ? clipboard_() : std::string(); }

    // ---- queries -----------------------------------------------------------------------
    /// Whether any UI takes input at the pointer's position (or at `screen`).
    [[nodiscard]] bool IsPointerOverUI();
    [[nodiscard]] bool IsPointerOverUI(glm::vec2 screen);
    /// Every UI hit at `screen`, top-most first, with its object's name.
    [[nodiscard]] std::vector<UiHit> RaycastAllUI(glm::vec2 screen);
    /// The pointer's last position (after the events dispatched so far).
    [[nodiscard]] glm::vec2 GetPointerPosition() const noexcept { return position_; }
    /// The position after every queued event, dispatched or not.
    [[nodiscard]] glm::vec2 GetLatestPointerPosition() const noexcept { return latest_; }
    [[nodiscard]] bool IsPointerHeld() const noexcept { return held_; }
    /// True while input waits for the next input phase or a press is held (the UI layout
    /// must then be current before routing).
    [[nodiscard]] bool NeedsLayout() const noexcept { return held_ || !queue_.empty(); }
    /// Whether the pointer will be held once the queued events are dispatched.
    [[nodiscard]] bool WillPointerBeHeld() const noexcept { return latestHeld_; }
    [[nodiscard]] bool WasPressedThisFrame() const noexcept { return pressedThisFrame_; }
    [[nodiscard]] bool WasReleasedThisFrame() const noexcept { return releasedThisFrame_; }
    /// The object receiving the current gesture (null when idle or cancelled).
    [[nodiscard]] GameObject* GetPressTarget() const { return target_.Get(); }
    /// Whether the current press landed on the UI.
    [[nodiscard]] bool IsPressOverUI() const noexcept { return pressOverUi_; }
    /// The top-most hovered UI object, if any.
    [[nodiscard]] GameObject* GetHovered() const;
    [[nodiscard]] bool IsKeyHeld(Key key) const noexcept { return keyHeld_[Index(key)]; }
    [[nodiscard]] bool WasKeyPressedThisFrame(Key key) const noexcept { return keyPressed_[Index(key)]; }

    // ---- selection (keyboard focus) ----------------------------------------------------
    [[nodiscard]] GameObject* GetSelected() const { return selected_.Get(); }
    /// Selects `go` (null clears); the old selection hears OnDeselect, the new OnSelect.
    void SetSelected(GameObject* go);

    /// Ends the current gesture without a release or a click (a game rule cancels drags).
    void CancelPress();

    void OnInput() override;

private:
    enum class EventKind { Down, Move, Up, KeyDown, KeyUp, Text };
    struct QueuedEvent {
        EventKind kind;
        glm::vec2 position{0.0f};
        Key key = Key::Unknown;
        KeyModifiers modifiers;
        std::string text;
    };
    static std::size_t Index(Key k) noexcept {
        const auto i = static_cast<std::size_t>(k);
        return i < static_cast<std::size_t>(Key::Count) ? i : 0;
    }

    void HandleDown(glm::vec2 p);
    void HandleMove(glm::vec2 p);
    void HandleUp(glm::vec2 p);
    void HandleKey(const QueuedEvent& e);
    void HandleText(const std::string& text);
    void UpdateHover(const std::vector<UiHit>& hits);
    void ClearHover();
    void CheckTargetsAlive();
    [[nodiscard]] GameObject* HitAt(glm::vec2 p, const std::vector<UiHit>& hits, bool& overUi);
    [[nodiscard]] PointerEvent MakeEvent() const;

    std::vector<QueuedEvent> queue_;
    ScenePicker scenePicker_;
    std::function<std::string()> clipboard_;
    std::function<bool(const OverlayEvent&)> overlayFilter_;

    glm::vec2 position_{0.0f};
    glm::vec2 latest_{0.0f};
    glm::vec2 delta_{0.0f};
    bool latestHeld_ = false;
    bool held_ = false;
    bool dragging_ = false;
    bool handedOff_ = false;
    bool pressOverUi_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 lastDragPosition_{0.0f};
    std::uint64_t pressFrame_ = 0;
    Handle<GameObject> target_;      // gets down / up / click
    Handle<GameObject> dragTarget_;  // gets drags
    std::vector<Handle<GameObject>> hovered_;  // deepest first
    Handle<GameObject> selected_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyHeld_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyPressed_{};
};

}  // namespace engine
