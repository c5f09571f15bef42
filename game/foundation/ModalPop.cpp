/*
 * Drives a pop through Closed, Opening, Open and Closing. Open and Close start a scale tween, and
 * its callback enters Finish, which settles the state and calls the owner's hook. The game's pause
 * and the pop count are taken on opening and given back when the closing tween ends.
 */
#include "game/foundation/ModalPop.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Gold.h"

#include <nlohmann/json.hpp>

namespace bulwark {
namespace {

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

}  // namespace

engine::GameObject* ModalPop::Panel() const {
    if (auto* p = panel.Get()) return p;
    return GetGameObject();
}

void ModalPop::Open(bool byButton) {
    // A pop that is still closing may be opened again: it grows from 0 once more, and counted_
    // prevents a second count.
    if (IsShowing()) return;
    if (byButton) ClickSound();
    engine::Transform* target = Panel()->GetTransform();
    engine::Tweens::Kill(target);
    GetGameObject()->SetActive(true);
    if (auto* m = mask.Get()) m->SetActive(true);
    state_ = State::Opening;
    target->SetLocalScale({0, 0, 0});
    engine::Handle<ModalPop> self(this);
    engine::Tweens::DoScale(target, fullScale, openSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([self] {
            if (self) self->Finish(State::Opening);
        });
    if (pausesGame) engine::Time::SetTimeScale(0.0f);
    if (counting && !counted_) {
        Gold::ChangePopCount(1);
        counted_ = true;
    }
}

void ModalPop::Close(bool byButton) {
    if (state_ == State::Closing || state_ == State::Closed) return;
    if (byButton) ClickSound();
    engine::Transform* target = Panel()->GetTransform();
    engine::Tweens::Kill(target);
    state_ = State::Closing;
    engine::Handle<ModalPop> self(this);
    engine::Tweens::DoScale(target, 0.0f, closeSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([self] {
            if (self) self->Finish(State::Closing);
        });
}

void ModalPop::Finish(State from) {
    // Ignores the end of a tween whose phase has been replaced by a later press.
    if (state_ != from) return;
    if (from == State::Opening) {
        state_ = State::Open;
        if (onOpened) onOpened();
        return;
    }
    state_ = State::Closed;
    if (auto* m = mask.Get()) m->SetActive(false);
    Panel()->GetTransform()->SetLocalScale({1, 1, 1});
    engine::Time::SetTimeScale(1.0f);
    // Tests what was added, not the counting setting, so changing that setting while the pop is
    // open cannot unbalance the count.
    if (counted_) {
        Gold::ChangePopCount(-1);
        counted_ = false;
    }
    GetGameObject()->SetActive(false);
    if (onClosed) onClosed();
}

void ModalPop::Describe(nlohmann::json& out) const {
    // The order must match State.
    static constexpr const char* names[] = {"Closed", "Opening", "Open", "Closing"};
    out["pop"] = names[static_cast<int>(state_)];
}

}  // namespace bulwark
