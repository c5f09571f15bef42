#include "game/rewards/RewardsAssembly.h"

#include "game/rewards/OfflineReward.h"
#include "game/rewards/PiggyGold.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/rewards/envelopeRewardPop.h"
#include "game/scenes/SceneContext.h"

namespace bulwark {

void AssembleEnvelopePop(SceneContext& context) {
    engine::RectTransform& freeCoinRect = kit::PopLayer(context.scene, context.CanvasTransform(), "envelopeRewardPop");
    engine::GameObject* freeCoin = freeCoinRect.GetGameObject();
    auto* envelope = freeCoin->AddComponent<envelopeRewardPop>();
    engine::Handle<envelopeRewardPop> self(envelope);
    // The art kit's panel with its title on a red ribbon, the envelope and a line on what the
    // video gives.
    engine::RectTransform& panel = kit::UiChild(context.scene, freeCoinRect, "panel", {580.0f, 520.0f}, {0.0f, -20.0f});
    kit::Sprite(panel, "panel", true);  // the panel takes the taps that miss its buttons
    engine::RectTransform& ribbon = kit::UiChild(context.scene, panel, "ribbon", {440.0f, 84.0f}, {0.0f, 248.0f});
    kit::Sprite(ribbon, "btnRed");
    engine::Text& title =
        kit::KeyText(ribbon, "title", "EnvelopeTitle", 40, {0.0f, 4.0f}, {400.0f, 66.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 22;
    title.resizeTextMaxSize = 40;
    engine::RectTransform& glow = kit::UiChild(context.scene, panel, "glow", {300.0f, 300.0f}, {0.0f, 100.0f});
    kit::Sprite(glow, "glow").preserveAspect = true;
    engine::RectTransform& picture = kit::UiChild(context.scene, panel, "icon", {190.0f, 190.0f}, {0.0f, 100.0f});
    kit::Sprite(picture, "envelope").preserveAspect = true;
    engine::Text& tip =
        kit::KeyText(panel, "tip", "EnvelopeTip", 28, {0.0f, -45.0f}, {520.0f, 80.0f}, {0.29f, 0.18f, 0.1f, 1.0f});
    tip.outline = false;
    tip.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    tip.resizeTextForBestFit = true;
    tip.resizeTextMinSize = 18;
    tip.resizeTextMaxSize = 28;
    engine::GameObject* video = kit::PopButton(freeCoinRect, "adBtn", "WatchVideo", *envelope, [self] {
        if (envelopeRewardPop* e = self.Get()) e->getEnvelope();
    }, 130.0f);
    engine::GameObject* close = kit::PopButton(freeCoinRect, "backBtn", "Close", *envelope, [self] {
        if (envelopeRewardPop* e = self.Get()) e->OnCloseBtn();
    }, -130.0f);
    for (engine::GameObject* button : {video, close})
        button->GetComponent<engine::RectTransform>()->SetSizeDelta({240.0f, 96.0f});
    kit::SetFace(*video, "btnGreen", "video");
    kit::SetFace(*close, "btnGray");
    freeCoin->SetActive(false);
    context.freeCoinPop = freeCoin;
}

void AssemblePiggyGold(SceneContext& context) { context.scene.CreateGameObject("PiggyGold")->AddComponent<PiggyGold>(); }

void AssembleOfflineReward(SceneContext& context) {
    context.scene.CreateGameObject("OfflineReward")->AddComponent<OfflineReward>();
}

}  // namespace bulwark
