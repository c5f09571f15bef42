/*
 * Runs the banner's flight as a chain: OnEnable resets the image and starts Fly, whose tween ends
 * in Arrived, whose exit tween ends in Left, which deactivates the object. Each callback holds a
 * handle, so a banner destroyed in flight ends the chain quietly. Without a `move` object the
 * chain stops early and Left never runs.
 */
#include "game/foundation/FiveAnima.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/AudioManager.h"

namespace bulwark {

namespace {

void Play(const char* name) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(name);
}

}  // namespace

void FiveAnima::OnEnable() {
    // A banner shown again while it still flies starts over, opaque.
    if (engine::GameObject* m = move.Get()) engine::Tweens::Kill(m->GetTransform());
    if (auto* image = GetGameObject()->GetComponent<engine::Image>()) {
        engine::Tweens::Kill(image);
        image->color = glm::vec4(1.0f);
    }
    StartRoutine(Fly());
}

engine::Routine FiveAnima::Fly() {
    co_await engine::NextFrame{};
    Play("speedUpAudio");
    engine::GameObject* m = move.Get();
    if (!m) co_return;
    m->GetTransform()->SetLocalPosition(initPos);
    engine::Handle<FiveAnima> self(this);
    engine::Tweens::DoLocalMove(m->GetTransform(), pos1, 1.0f).SetUpdate(true).OnComplete([self] {
        if (FiveAnima* me = self.Get()) me->Arrived();
    });
}

void FiveAnima::Arrived() {
    if (auto* image = GetGameObject()->GetComponent<engine::Image>()) {
        engine::Handle<engine::Image> held(image);
        engine::Tweens::DoValue<glm::vec4>(
            image, [](engine::Image& i) { return i.color; }, [](engine::Image& i, const glm::vec4& c) { i.color = c; },
            glm::vec4(image->color.r, image->color.g, image->color.b, 0.0f), 0.8f)
            .SetDelay(0.4f)
            .SetUpdate(true)
            .OnComplete([held] {
                if (engine::Image* i = held.Get()) i->color = glm::vec4(1.0f);
            });
    }
    StartRoutine(SecondSound());
    engine::GameObject* m = move.Get();
    if (!m) return;
    engine::Handle<FiveAnima> self(this);
    engine::Tweens::DoLocalMove(m->GetTransform(), pos2, 0.8f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([self] {
        if (FiveAnima* me = self.Get()) me->Left();
    });
}

engine::Routine FiveAnima::SecondSound() {
    co_await engine::WaitRealtime{0.3f};
    Play("speedUpAudio2");
}

void FiveAnima::Left() {
    ++flights_;
    // Only the banner with this exact object name opens the five-fold bricks; renaming the object
    // in the scene would silently drop that call.
    if (GetGameObject()->GetName() == kFiveFoldName)
        if (BrickGenerate* waves = BrickGenerate::Instance()) waves->OpenBrick5X();
    GetGameObject()->SetActive(false);
}

}  // namespace bulwark
