/*
 * Plays the opening of a battle as a chain of tweens, where each completion callback starts the
 * next stage. OnEnable resets the parts and fades the mask, Begin flies both name plates in, and
 * OpponentArrived starts the bricks, shows the start caption and at last switches the whole object
 * off. PlayerArrived runs beside it and only clears the player's plate. The callbacks hold handles
 * instead of raw pointers and resolve them again at each stage, so a part destroyed midway ends
 * its branch quietly. Showing the object again replays everything, so each stage puts back what it
 * moved or faded.
 */
#include "game/modes/BattleAnima.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/Battle.h"
#include "game/modes/BattleBrickGenerate.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

namespace {

// Fades from whatever alpha the image has now, so a caller that needs a fixed start must set it
// first, as OnEnable does with 0. Each written value is clamped to 0..1.
engine::Tween& Alpha(engine::Image* image, float to, float seconds) {
    return engine::Tweens::DoValue(image, [](engine::Image& i) { return i.color.a; },
                                   [](engine::Image& i, const float& a) { i.color.a = std::clamp(a, 0.0f, 1.0f); }, to, seconds);
}

engine::Tween& Alpha(engine::Text* text, float to, float seconds) {
    return engine::Tweens::DoValue(text, [](engine::Text& t) { return t.color.a; },
                                   [](engine::Text& t, const float& a) { t.color.a = std::clamp(a, 0.0f, 1.0f); }, to, seconds);
}

}  // namespace

void BattleAnima::OnEnable() {
    // The player's plate shows the name the battle screen shows.
    if (const Battle* battle = Battle::Instance())
        if (const engine::Text* shown = battle->myNameText.Get())
            if (engine::GameObject* plate = myName.Get())
                if (auto* label = plate->GetComponentInChildren<engine::Text>(true)) label->text = shown->text;
    // The sequence never deactivates the hint itself, so one left over from an earlier run is
    // cleared here. The plates stay hidden until Begin shows them.
    if (engine::GameObject* hint = tip.Get()) hint->SetActive(false);
    if (engine::GameObject* caption = start.Get() ? start->GetGameObject() : nullptr) caption->SetActive(false);
    if (engine::GameObject* plate = ioName.Get()) plate->SetActive(false);
    if (engine::GameObject* plate = myName.Get()) plate->SetActive(false);
    engine::Handle<BattleAnima> self(this);
    auto plates = [self] {
        BattleAnima* a = self.Get();
        if (!a) return;
        a->Begin();
    };
    engine::Image* backdrop = mask.Get();
    // Without a mask there is no fade to wait for, so the plates start at once and the intro is
    // 0.6 s shorter.
    if (!backdrop) {
        plates();
        return;
    }
    backdrop->color.a = 0.0f;
    // The mask first goes fully opaque in 0.2 s, then eases back to 0.4 in another 0.4 s, and
    // stays there behind the plates until the opponent's plate has left.
    Alpha(backdrop, 1.0f, 0.2f).SetUpdate(true).OnComplete([self, plates] {
        BattleAnima* a = self.Get();
        if (!a) return;
        if (engine::Image* m = a->mask.Get()) Alpha(m, 0.4f, 0.4f).SetUpdate(true).OnComplete(plates);
    });
}

void BattleAnima::Begin() {
    engine::Handle<BattleAnima> self(this);
    // A missing plate returns before the tween is made, so its `done` is never called; the caller
    // has to cover that case.
    auto flyIn = [](engine::GameObject* plate, engine::GameObject* from, std::function<void()> done) {
        if (!plate) return;
        plate->SetActive(true);
        engine::Transform* t = plate->GetTransform();
        // The resting place is read before the plate jumps to its start point, otherwise the plate
        // would fly to where it already is. The start is set in world space, as `from` may have
        // another parent.
        const glm::vec3 home = t->GetLocalPosition();
        if (from) t->SetPosition(from->GetTransform()->GetPosition());
        engine::Tweens::DoLocalMove(t, home, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true).OnComplete(std::move(done));
    };
    flyIn(ioName.Get(), ioPos.Get(), [self] {
        if (BattleAnima* a = self.Get()) a->OpponentArrived();
    });
    flyIn(myName.Get(), myPos.Get(), [self] {
        if (BattleAnima* a = self.Get()) a->PlayerArrived();
    });
    // The bricks depend on the opponent's branch, so it is run directly when there is no plate to
    // carry it. The player's branch starts nothing else and needs no such call.
    if (!ioName.Get()) OpponentArrived();
}

void BattleAnima::OpponentArrived() {
    engine::Handle<BattleAnima> self(this);
    auto go = [self] {
        BattleAnima* a = self.Get();
        if (!a) return;
        // The limit is inclusive: 230 still sees the hint, 231 does not.
        if (GamePrefs::GetInt(RecorderKey::PlayerIntegral) <= kTipIntegral)
            if (engine::GameObject* hint = a->tip.Get()) {
                hint->SetActive(true);
                engine::Transform* ht = hint->GetTransform();
                ht->SetLocalScale(glm::vec3(0.0f));
                // The hint grows to full size, rests for 1 s, then shrinks to half size and keeps
                // that size.
                engine::Tweens::DoScale(ht, 1.0f, 0.5f).SetUpdate(true).OnComplete([ht = engine::Handle<engine::GameObject>(hint)] {
                    if (engine::GameObject* h = ht.Get()) engine::Tweens::DoScale(h->GetTransform(), 0.5f, 0.3f).SetDelay(1.0f).SetUpdate(true);
                });
            }
        if (engine::Image* m = a->mask.Get()) Alpha(m, 0.0f, 0.5f).SetUpdate(true);
        if (BattleBrickGenerate* generator = BattleBrickGenerate::Instance()) generator->GenerateBrick();
        if (engine::GameObject* plate = a->ioName.Get()) {
            plate->SetActive(false);
            engine::Transform* t = plate->GetTransform();
            // Undoes the 50 units the plate was lowered before this callback. Begin takes the
            // current position as home, so without this the plate would rest 50 lower in each
            // later intro.
            t->SetLocalPosition(t->GetLocalPosition() + glm::vec3(0.0f, 50.0f, 0.0f));
        }
        if (Battle* battle = Battle::Instance())
            if (engine::GameObject* area = battle->aimArea.Get()) area->SetActive(true);
        engine::Text* caption = a->start.Get();
        // The caption's last tween is what switches the intro off; with no caption that has to
        // happen here.
        if (!caption) {
            a->GetGameObject()->SetActive(false);
            return;
        }
        caption->GetGameObject()->SetActive(true);
        engine::Transform* ct = caption->GetTransform();
        ct->SetLocalScale(glm::vec3(0.0f));
        engine::Handle<engine::Text> text(caption);
        engine::Tweens::DoScale(ct, 1.0f, 0.4f).SetUpdate(true).OnComplete([self, text] {
            engine::Text* c = text.Get();
            if (!c) return;
            engine::Tweens::DoShakeRotation(c->GetTransform(), 0.3f, 90.0f, 10, 90.0f, true).OnComplete([self, text] {
                engine::Text* c2 = text.Get();
                if (!c2) return;
                Alpha(c2, 0.0f, 0.8f).OnComplete([self, text] {
                    if (engine::Text* c3 = text.Get()) {
                        c3->GetGameObject()->SetActive(false);
                        // The fade left alpha at 0 and the shake turned the caption, and the next
                        // run only resets its scale, so colour and rotation are restored while it
                        // is hidden.
                        c3->color = glm::vec4(1.0f);
                        c3->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                    }
                    if (BattleAnima* a2 = self.Get()) a2->GetGameObject()->SetActive(false);
                });
            });
        });
    };
    engine::GameObject* plate = ioName.Get();
    if (!plate) {
        go();
        return;
    }
    engine::Transform* t = plate->GetTransform();
    // The plate rests 0.5 s, then drops 50 units in 0.2 s, and `go` runs. With the mask (0.2 +
    // 0.4) and the flight (0.5) that makes 0.6 + 0.5 + 0.5 + 0.2 = 1.8 s before the first brick.
    engine::Tweens::DoLocalMoveY(t, t->GetLocalPosition().y - 50.0f, 0.2f).SetDelay(0.5f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(go);
}

// Mirrors the opponent's exit upwards: the plate rises 50 units, is hidden, and is then lowered by
// 50 again so that the next intro finds its home unchanged.
void BattleAnima::PlayerArrived() {
    engine::GameObject* plate = myName.Get();
    if (!plate) return;
    engine::Transform* t = plate->GetTransform();
    engine::Handle<engine::GameObject> h(plate);
    engine::Tweens::DoLocalMoveY(t, t->GetLocalPosition().y + 50.0f, 0.2f).SetDelay(0.5f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([h] {
        engine::GameObject* p = h.Get();
        if (!p) return;
        p->SetActive(false);
        engine::Transform* pt = p->GetTransform();
        pt->SetLocalPosition(pt->GetLocalPosition() - glm::vec3(0.0f, 50.0f, 0.0f));
    });
}

void BattleAnima::Describe(nlohmann::json& out) const {
    const engine::GameObject* hint = tip.Get();
    out["tipShown"] = hint && hint->IsActiveSelf();
}

void Punch::OnEnable() {
    engine::Handle<Punch> self(this);
    // A punch lasts 1 s of the 1.3 s period, which leaves 0.3 s of rest, so one ends before the
    // next begins.
    InvokeRepeating("Punch", 0.0f, 1.3f, [self] {
        if (Punch* p = self.Get()) engine::Tweens::DoPunchRotation(p->GetTransform(), glm::vec3(0.0f, 0.0f, 5.0f), 1.0f, 5, 1.0f);
    });
}

// OnEnable starts the timer anew each time the object is shown, so it is stopped here under the
// same name.
void Punch::OnDisable() { CancelInvoke("Punch"); }

}  // namespace bulwark
