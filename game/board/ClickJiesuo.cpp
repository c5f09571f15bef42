/*
 * Connects its button to the lock keeper: a click opens the unlock pop for that button. Without a
 * button or keeper at Start, nothing is connected.
 */
#include "game/board/ClickJiesuo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/board/JiesuoDizuo.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

namespace bulwark {

void ClickJiesuo::Start() {
    if (!btn) btn = GetGameObject()->GetComponent<engine::Button>();
    engine::Button* button = btn.Get();
    JiesuoDizuo* keeper = JiesuoDizuo::Instance();
    if (!button || !keeper) return;
    engine::Handle<engine::Button> self(button);
    button->onClick.AddListener(button, [self] {
        if (auto* k = JiesuoDizuo::Instance()) k->OpenPop(self.Get());
    });
    keeper->Watch(button);
    // Only a stored value of 0 makes this the keeper's current button at start.
    if (GamePrefs::GetInt(RecorderKey::UnlockingBase) == 0) keeper->SetBtn(button);
}

}  // namespace bulwark
