/*
 * Holds a button back until a countdown ends, and blinks a text before hiding it; the two
 * behaviours are independent. The button's remaining time is worked out once in Awake and then
 * reduced every frame. The blink is a routine that starts tweens on its own object, so hiding that
 * object has to deal with both.
 */
#include "game/progression/BossBtnManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/TimeManage.h"

namespace bulwark {

// With timeCd at 600 and CheckTime giving 200, 400 seconds are left.
void BossBtnManager::Awake() { realCd = timeCd - static_cast<float>(TimeManage::CheckTime(bossStr)); }

void BossBtnManager::Update() {
    realCd -= engine::Time::DeltaTime();
    const std::string shown = TimeManage::ShowCountDown(realCd);
    // The text "0" is the end signal; other results are shown and keep the button waiting. After
    // it, boolNum lets the release run once.
    if (shown != "0") {
        if (engine::Text* text = timeTxt.Get()) text->text = shown;
        return;
    }
    if (!boolNum) return;
    boolNum = false;
    if (engine::Text* text = timeTxt.Get()) text->GetGameObject()->SetActive(false);
    if (engine::Button* button = bossBtn.Get()) button->SetInteractable(true);
}

void BossTip::OnEnable() {
    blinks_ = 0;
    StopRoutine("Blink");
    StartRoutine(Blink(), "Blink");
}

void BossTip::OnDisable() {
    if (!finishing_) StopRoutine("Blink");
    engine::Tweens::Kill(GetGameObject());
}

engine::Routine BossTip::Blink() {
    auto* text = GetGameObject()->GetComponent<engine::Text>();
    if (!text) co_return;
    const glm::vec4 own = text->color;
    engine::Handle<engine::Text> held(text);
    for (int i = 0; i < kBlinks; ++i) {
        // The rise starts from the current alpha, so a text that is already opaque shows no change
        // in its first second.
        engine::Tweens::DoFloat([held] { return held ? held->color.a : 0.0f; },
                                [held](float a) {
                                    if (auto* t = held.Get()) t->color.a = a;
                                },
                                1.0f, 1.0f)
            .SetTarget(GetGameObject())
            .OnComplete([held, this] {
                if (!held) return;
                engine::Tweens::DoFloat([held] { return held ? held->color.a : 0.0f; },
                                        [held](float a) {
                                            if (auto* t = held.Get()) t->color.a = a;
                                        },
                                        0.0f, 1.0f)
                    .SetTarget(GetGameObject());
            });
        // Covers the rise and the fall that OnComplete chains to it, one second each; three passes
        // take six seconds.
        co_await engine::WaitSeconds{2.0f};
        ++blinks_;
    }
    engine::Tweens::Kill(GetGameObject());  // a fade still running must not outlast the blinks
    if (auto* t = held.Get()) t->color = own;
    finishing_ = true;  // the routine hides its own object: nothing left to stop
    GetGameObject()->SetActive(false);
    finishing_ = false;
}

}  // namespace bulwark
