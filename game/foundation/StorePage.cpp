/*
 * Shows and hides two overlays, the store page and its exchange sub-page, each with its own state.
 * Opening stops game time, takes a pop count if the overlay was fully closed, and scales it in;
 * closing scales it out first and gives back the count and the time scale only when that tween
 * ends. The state changes before the tween starts, which is how a repeated press is recognised,
 * and the completion callbacks test it again. The tweens run on unscaled time because a time scale
 * of 0 would freeze them.
 */
#include "game/foundation/StorePage.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/Gold.h"
#include "game/foundation/TipPop.h"

namespace bulwark {

namespace {

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

// Scales `go` in from 0 (out-back) in real time; `done` runs at the end.
void ScaleIn(engine::GameObject& go, std::function<void()> done) {
    engine::Transform* t = go.GetTransform();
    // Stops a scale-out still running on this transform, so the two tweens do not fight over the
    // scale.
    engine::Tweens::Kill(t);
    go.SetActive(true);
    t->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::DoScale(t, 1.0f, StorePage::kTweenSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true).OnComplete(std::move(done));
}

// Scales `go` to 0 (in-back) in real time; at the end it is hidden at scale 1 and `done` runs.
void ScaleOut(engine::GameObject& go, std::function<void()> done) {
    engine::Transform* t = go.GetTransform();
    engine::Tweens::Kill(t);
    // The object may be destroyed before the tween ends, so the callback holds a handle and looks
    // it up again instead of keeping the pointer.
    engine::Handle<engine::GameObject> handle(&go);
    engine::Tweens::DoScale(t, 0.0f, StorePage::kTweenSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([handle, done = std::move(done)] {
            if (engine::GameObject* g = handle.Get()) {
                g->SetActive(false);
                // Restored once hidden, so the jump is not seen and an opener that merely
                // activates the object finds it at full size.
                g->GetTransform()->SetLocalScale(glm::vec3(1.0f));
            }
            done();
        });
}

}  // namespace

void StorePage::Open() {
    if (state_ == State::Opening || state_ == State::Open) return;
    ClickSound();
    engine::Time::SetTimeScale(0.0f);
    if (state_ == State::Closed) Gold::ChangePopCount(1);  // a reopening during the close keeps the count it has
    state_ = State::Opening;
    engine::Handle<StorePage> self(this);
    ScaleIn(*GetGameObject(), [self] {
        if (StorePage* s = self.Get(); s && s->state_ == State::Opening) s->state_ = State::Open;
    });
}

void StorePage::Back() {
    if (state_ == State::Closing) return;
    ClickSound();
    state_ = State::Closing;
    engine::Handle<StorePage> self(this);
    ScaleOut(*GetGameObject(), [self] {
        StorePage* s = self.Get();
        // A reopening during the close has moved the state to Opening; the old close must then
        // neither give back the count nor restart time.
        if (!s || s->state_ != State::Closing) return;
        s->state_ = State::Closed;
        Gold::ChangePopCount(-1);
        engine::Time::SetTimeScale(1.0f);
    });
}

void StorePage::OpenExchangePage() {
    engine::GameObject* page = exchangePage.Get();
    if (!page || exchangeState_ == State::Opening || exchangeState_ == State::Open) return;
    ClickSound();
    engine::Time::SetTimeScale(0.0f);
    // For example, opening adds 1, closing and reopening 0.1 s later adds nothing, and the close
    // that finally completes takes the 1 back.
    if (exchangeState_ == State::Closed) Gold::ChangePopCount(1);
    exchangeState_ = State::Opening;
    engine::Handle<StorePage> self(this);
    ScaleIn(*page, [self] {
        if (StorePage* s = self.Get(); s && s->exchangeState_ == State::Opening) s->exchangeState_ = State::Open;
    });
}

void StorePage::CloseExchangePage() {
    engine::GameObject* page = exchangePage.Get();
    if (!page || exchangeState_ == State::Closing || exchangeState_ == State::Closed) return;
    ClickSound();
    exchangeState_ = State::Closing;
    engine::Handle<StorePage> self(this);
    ScaleOut(*page, [self] {
        StorePage* s = self.Get();
        if (!s || s->exchangeState_ != State::Closing) return;
        s->exchangeState_ = State::Closed;
        Gold::ChangePopCount(-1);
        engine::Time::SetTimeScale(1.0f);
    });
}

void StorePage::ExchangeBtnClick() {
    ClickSound();
    // With `num` at 1, a balance of 0 raises the toast and a balance of 1 passes silently.
    if (Diamond::ReadBalance() < num) TipPop::GenerateStarTip(1);
}

}  // namespace bulwark
