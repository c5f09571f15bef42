/*
 * Mirrors a countdown that another pop writes, without timing anything itself. `tt` picks the
 * source: the speed-up pop's text for `DoubleAttack`, else the auto-merge pop's. `Start` copies
 * once, and `Update` keeps the label in step from then on.
 */
#include "game/progression/TimeTips.h"

#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/progression/AutoMergePop.h"
#include "game/progression/SpeedUpPop.h"

#include <string>

namespace bulwark {

namespace {

// Points into the pop's own label, so the callers copy the string at once and do not keep the
// pointer. Null when the pop or its label is absent.
const std::string* SourceText(TimeTips::TimeType type) {
    if (type == TimeTips::TimeType::DoubleAttack) {
        const SpeedUpPop* pop = SpeedUpPop::Instance();
        const engine::Text* text = pop ? pop->remaining.Get() : nullptr;
        return text ? &text->text : nullptr;
    }
    const AutoMergePop* pop = AutoMergePop::Instance();
    const engine::Text* text = pop ? pop->cdText.Get() : nullptr;
    return text ? &text->text : nullptr;
}

}  // namespace

void TimeTips::Start() {
    if (engine::Text* label = timeTips.Get())
        if (const std::string* source = SourceText(tt)) label->text = *source;
}

void TimeTips::Update() {
    engine::Text* label = timeTips.Get();
    if (!label) return;
    if (tt == TimeType::DoubleAttack) {
        const ShootShop3D* shop = ShootShop3D::Instance();
        const std::string* source = SourceText(tt);
        label->text = shop && shop->speedUp && source ? *source : std::string("00:00");
        return;
    }
    const AutoMergePop* pop = AutoMergePop::Instance();
    if (pop && pop->remainTime != 0) {
        if (const std::string* source = SourceText(tt)) label->text = *source;
        // Remembers that a running countdown was seen, so the branch below writes "00:00" once
        // when it ends and then leaves the label alone.
        isDone = true;
    } else if (isDone) {
        label->text = "00:00";
        isDone = false;
    }
}

}  // namespace bulwark
