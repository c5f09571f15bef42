#include "game/board/Jiesuomove.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

void Jiesuomove::Update() {
    if (!isloop) return;
    isloop = false;
    engine::Transform* t = GetTransform();
    const float y = t->GetPosition().y;
    engine::Handle<Jiesuomove> self(this);
    engine::Tweens::DoMoveY(t, y + kRise, kSeconds).SetEase(engine::Ease::Linear).SetUpdate(true).OnComplete([self, t, y] {
        Jiesuomove* marker = self.Get();
        if (!marker) return;
        engine::Tweens::DoMoveY(t, y, kSeconds).SetEase(engine::Ease::Linear).SetUpdate(true);
        marker->StartRoutine(marker->Rest());
    });
}

engine::Routine Jiesuomove::Rest() {
    co_await engine::WaitRealtime{kSeconds};
    isloop = true;
}

}  // namespace bulwark
