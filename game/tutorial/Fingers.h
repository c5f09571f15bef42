#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

namespace bulwark {

/// Where a point seen at screen point `p` (pixels, y up, z the depth) lies on the 750 x 1334
/// canvas, centred: tall screens (height / width above 1.75) scale by 750 / width, the others
/// by 1334 / height. All three components are scaled.
[[nodiscard]] glm::vec3 FingerScreenMapping(const glm::vec3& p, int width, int height);

/// The loop the hint fingers share: every 0.8 s of game time the finger slides from its start
/// to its end in 0.8 s and snaps back; a watching finger ends when the fort it watches is gone.
class FingerLoop : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> start;
    engine::Handle<engine::GameObject> end;

    static constexpr float kMoveSeconds = 0.8f;

    /// Starts the loop "Move" again from its beginning.
    void ReMove();
    /// Stops the loop and the finger's slide.
    void StopMove();
    [[nodiscard]] bool IsMoving() const { return move_.IsRunning(); }

protected:
    /// Takes the loop's ends from the hints' state at the loop's start.
    virtual void TakeEnds() {}
    /// True when the watched fort is gone (the loop then ends).
    [[nodiscard]] virtual bool WatchedGone() const { return false; }
    /// What the end of the loop records.
    virtual void OnWatchedGone() {}
    /// The finger's place for the loop's end `go` (its local position).
    [[nodiscard]] virtual glm::vec3 PlaceOf(engine::GameObject* go) const;
    /// Whether the slide starts from where the finger stands.
    [[nodiscard]] virtual bool FromWhereItIs() const { return false; }
    /// Asks for a wave unless one runs already.
    static void RequestWave();
    /// Hides the finger's parent object.
    void HideParent();

private:
    engine::Routine Move();
    engine::RoutineHandle move_;
};

/// The buy hint's finger: slides onto the buy button and back, until stopped.
class BuyFinger : public FingerLoop {
protected:
    [[nodiscard]] glm::vec3 PlaceOf(engine::GameObject* go) const override;
    [[nodiscard]] bool FromWhereItIs() const override { return true; }
};

/// The merge hint's finger: from the first bought fort to the second; once either is gone
/// (merged) it records "MergeGuide" and "DragGuide", ends the merge hint and asks for the waves.
class MergeFinger : public FingerLoop {
protected:
    void TakeEnds() override;
    [[nodiscard]] bool WatchedGone() const override;
    void OnWatchedGone() override;
    [[nodiscard]] glm::vec3 PlaceOf(engine::GameObject* go) const override;
};

/// The drag hint's finger: from the scene's start point to its end; records "DragGuide" once
/// the start is gone and asks for the waves.
class DragFinger : public FingerLoop {
protected:
    void TakeEnds() override;
    [[nodiscard]] bool WatchedGone() const override;
    void OnWatchedGone() override;
};

/// The trash hint's finger: from the hinted fort to the trash can; records "TrashGuide" and
/// ends the trash hint once that fort has left the board.
class TrashFinger : public FingerLoop {
protected:
    void TakeEnds() override;
    [[nodiscard]] bool WatchedGone() const override;
    void OnWatchedGone() override;
};

/// A plain left swipe: 200 units left in 1 s (in-sine, real time), back, again, while active.
class FingerMove : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 home_{0.0f};
    bool moving_ = false;
};

}  // namespace bulwark
