#include "game/rewards/RewardsAssembly.h"

#include "game/rewards/PiggyGold.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/AssemblyKit.h"
#include "game/rewards/envelopeRewardPop.h"
#include "game/scenes/SceneContext.h"

namespace bulwark {

void AssembleEnvelopePop(SceneContext& context) {
    engine::RectTransform& freeCoinRect = kit::PopLayer(context.scene, context.CanvasTransform(), "envelopeRewardPop");
    engine::GameObject* freeCoin = freeCoinRect.GetGameObject();
    auto* envelope = freeCoin->AddComponent<envelopeRewardPop>();
    engine::Handle<envelopeRewardPop> self(envelope);
    kit::PopButton(freeCoinRect, "adBtn", "WatchVideo", *envelope, [self] {
        if (envelopeRewardPop* e = self.Get()) e->getEnvelope();
    }, 120.0f);
    kit::PopButton(freeCoinRect, "backBtn", "Close", *envelope, [self] {
        if (envelopeRewardPop* e = self.Get()) e->OnCloseBtn();
    }, -120.0f);
    freeCoin->SetActive(false);
    context.freeCoinPop = freeCoin;
}

void AssemblePiggyGold(SceneContext& context) { context.scene.CreateGameObject("PiggyGold")->AddComponent<PiggyGold>(); }

}  // namespace bulwark
