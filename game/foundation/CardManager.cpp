/*
 * Toggles a panel with a scale tween. A press sets clickCD, and the tween's completion callback
 * clears it and flips state, so each press that gets through runs one full show or hide.
 */
#include "game/foundation/CardManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

CardManager* CardManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<CardManager>() : nullptr;
}

void CardManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void CardManager::OnCardClick() {
    engine::GameObject* pop = cardPop.Get();
    if (clickCD || !pop) return;
    clickCD = true;
    engine::Transform* t = pop->GetTransform();
    // The callbacks hold a handle instead of this, so a tween that ends after the manager is gone
    // does nothing.
    engine::Handle<CardManager> self(this);
    if (state) {
        engine::Tweens::DoScale(t, 0.0f, kTweenSeconds).SetEase(engine::Ease::InBack).OnComplete([self] {
            CardManager* c = self.Get();
            if (!c) return;
            c->state = false;
            c->clickCD = false;
            if (engine::GameObject* p = c->cardPop.Get()) {
                p->SetActive(false);
                // Restores full size once hidden, because the tween left the scale at 0.
                p->GetTransform()->SetLocalScale(glm::vec3(1.0f));
            }
        });
    } else {
        pop->SetActive(true);
        t->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::DoScale(t, 1.0f, kTweenSeconds).SetEase(engine::Ease::OutBack).OnComplete([self] {
            if (CardManager* c = self.Get()) {
                c->state = true;
                c->clickCD = false;
            }
        });
    }
}

}  // namespace bulwark
