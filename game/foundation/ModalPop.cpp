#include "game/foundation/ModalPop.h"

#include "engine/core/Engine.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Gold.h"

#include <nlohmann/json.hpp>

namespace bulwark {
namespace {

// Scales `target` from `from` to `to` over `seconds` of real time, then runs `done`.
engine::Routine ScaleRealtime(engine::Handle<engine::GameObject> target, float from, float to, float seconds,
                              engine::Ease ease, std::function<void()> done) {
    const double start = engine::Time::RealTime();
    for (;;) {
        const float t = seconds > 0 ? static_cast<float>((engine::Time::RealTime() - start) / seconds) : 1.0f;
        const float s = from + (to - from) * engine::Evaluate(ease, t);
        if (auto* go = target.Get()) go->GetTransform()->SetLocalScale({s, s, s});
        if (t >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    if (done) done();
}

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

}  // namespace

engine::GameObject* ModalPop::Panel() const {
    if (auto* p = panel.Get()) return p;
    return GetGameObject();
}

void ModalPop::Open(bool byButton) {
    if (IsShowing()) return;
    if (byButton) ClickSound();
    StopRoutine("Scale");
    GetGameObject()->SetActive(true);
    if (auto* m = mask.Get()) m->SetActive(true);
    state_ = State::Opening;
    const float from = 0.0f;
    Panel()->GetTransform()->SetLocalScale({from, from, from});
    StartRoutine(ScaleRealtime(engine::Handle<engine::GameObject>(Panel()), from, fullScale, openSeconds,
                               engine::Ease::OutBack, [this] { Finish(State::Opening); }),
                 "Scale");
    if (pausesGame) engine::Time::SetTimeScale(0.0f);
    if (counting && !counted_) {
        Gold::ChangePopCount(1);
        counted_ = true;
    }
}

void ModalPop::Close(bool byButton) {
    if (state_ == State::Closing || state_ == State::Closed) return;
    if (byButton) ClickSound();
    StopRoutine("Scale");
    state_ = State::Closing;
    const float from = Panel()->GetTransform()->GetLocalScale().x;
    StartRoutine(ScaleRealtime(engine::Handle<engine::GameObject>(Panel()), from, 0.0f, closeSeconds,
                               engine::Ease::InBack, [this] { Finish(State::Closing); }),
                 "Scale");
}

void ModalPop::Finish(State from) {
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
    if (counted_) {
        Gold::ChangePopCount(-1);
        counted_ = false;
    }
    // Last: deactivating ends this routine.
    GetGameObject()->SetActive(false);
    if (onClosed) onClosed();
}

void ModalPop::Describe(nlohmann::json& out) const {
    static constexpr const char* names[] = {"Closed", "Opening", "Open", "Closing"};
    out["pop"] = names[static_cast<int>(state_)];
}

}  // namespace bulwark
