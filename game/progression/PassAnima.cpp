/*
 * Starts the whole curtain from OnEnable: the fort fades, the band moves and the veil fade begin
 * in that one call and then run as separate tweens, with a last sequence that deactivates the
 * object. Deactivation leads to OnDisable, which stops the band and veil tweens and restores their
 * resting state. Both methods share the bands' resting heights, measured on the first play. The
 * tween callbacks hold handles, so an object destroyed during a play is skipped.
 */
#include "game/progression/PassAnima.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace bulwark {

namespace {

// Fades `renderer`'s colour to clear and back to its own; `get`/`set` reach the colour.
template <typename R, typename Get, typename Set>
void FadeOutAndBack(R* renderer, Get get, Set set) {
    // The starting colour is read once and captured, since after the fade the renderer holds alpha
    // 0 and no longer tells which alpha to return to.
    const glm::vec4 own = get(*renderer);
    engine::Handle<R> held(renderer);
    engine::Tweens::DoValue<glm::vec4>(renderer, get, set, glm::vec4(own.r, own.g, own.b, 0.0f), PassAnima::kFortFade)
        .OnComplete([held, get, set, own] {
            if (R* r = held.Get()) engine::Tweens::DoValue<glm::vec4>(r, get, set, own, PassAnima::kFortBack);
        });
}

}  // namespace

void PassAnima::Play() {
    engine::GameObject* go = GetGameObject();
    go->GetTransform()->SetAsLastSibling();  // over the whole screen; a pop opened later comes over it
    // Playing depends on the switch from off to on that reaches OnEnable, so a curtain still
    // running is switched off first, which also resets the bands through OnDisable.
    if (go->IsActiveSelf()) go->SetActive(false);
    go->SetActive(true);
}

void PassAnima::OnEnable() {
    FadeForts();
    auto* rect = GetGameObject()->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    const float height = canvas ? canvas->GetSize().y : 1334.0f;
    // Measured before the first move; a reading during a play would take a displaced band for a
    // resting one.
    if (!restKnown_) {
        if (engine::RectTransform* b = blackUp.Get()) upRest_ = b->GetTransform()->GetLocalPosition().y;
        if (engine::RectTransform* b = blackDown.Get()) downRest_ = b->GetTransform()->GetLocalPosition().y;
        restKnown_ = true;
    }
    // With a height of 1334 the upper band drops about 444.7 and the lower one rises about 889.3;
    // the two distances add up to the full height.
    Band(blackUp.Get(), upRest_, -height / 3.0f);
    Band(blackDown.Get(), downRest_, height * 2.0f / 3.0f);
    if (engine::Image* veil = image.Get()) {
        auto get = [](engine::Image& i) { return i.color; };
        auto set = [](engine::Image& i, glm::vec4 c) { i.color = c; };
        veil->color = {0.0f, 0.0f, 0.0f, 0.0f};
        engine::Handle<engine::Image> held(veil);
        engine::Tweens::DoValue<glm::vec4>(veil, get, set, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), kHalf).OnComplete([held, get, set] {
            if (engine::Image* v = held.Get()) engine::Tweens::DoValue<glm::vec4>(v, get, set, glm::vec4(0.0f), kHalf);
        });
    }
    // Off when the last of it is done, so it never stands over the game.
    engine::Handle<engine::GameObject> self(GetGameObject());
    // Waits 1.01 s: two halves of 0.5 s, matched by the forts' 0.8 + 0.2, plus a small margin for
    // the closing tweens to finish.
    engine::Tweens::NewSequence().AppendInterval(2.0f * kHalf + 0.01f).AppendCallback([self] {
        if (engine::GameObject* go = self.Get()) go->SetActive(false);
    });
}

void PassAnima::OnDisable() {
    // Bands and veil back at rest; the forts' fades finish on their own.
    auto rest = [](engine::RectTransform* b, float y) {
        if (!b) return;
        // The move is killed before the height is written, or its next step would overwrite the
        // resting height.
        engine::Tweens::Kill(b->GetTransform());
        glm::vec3 p = b->GetTransform()->GetLocalPosition();
        p.y = y;
        b->GetTransform()->SetLocalPosition(p);
    };
    if (restKnown_) {
        rest(blackUp.Get(), upRest_);
        rest(blackDown.Get(), downRest_);
    }
    if (engine::Image* veil = image.Get()) {
        engine::Tweens::Kill(veil);
        veil->color = {0.0f, 0.0f, 0.0f, 0.0f};
    }
}

void PassAnima::FadeForts() {
    forts.clear();
    for (engine::GameObject* fort : engine::Engine::Current()->FindGameObjectsWithTag("fort")) {
        forts.emplace_back(fort);
        for (auto* mesh : fort->GetComponentsInChildren<engine::MeshRenderer>())
            FadeOutAndBack(mesh, [](engine::MeshRenderer& r) { return r.GetMaterial().color; },
                           [](engine::MeshRenderer& r, glm::vec4 c) { r.GetMaterial().color = c; });
        for (auto* sprite : fort->GetComponentsInChildren<engine::SpriteRenderer>())
            FadeOutAndBack(sprite, [](engine::SpriteRenderer& r) { return r.color; },
                           [](engine::SpriteRenderer& r, glm::vec4 c) { r.color = c; });
    }
}

void PassAnima::Band(engine::RectTransform* band, float rest, float by) {
    if (!band) return;
    engine::Transform* t = band->GetTransform();
    engine::Handle<engine::RectTransform> held(band);
    engine::Tweens::DoLocalMoveY(t, rest + by, kHalf).OnComplete([held, rest] {
        if (engine::RectTransform* b = held.Get()) engine::Tweens::DoLocalMoveY(b->GetTransform(), rest, kHalf);
    });
}

}  // namespace bulwark
