/*
 * Builds the offline earnings pop in code: a panel with title, hint and amount, and three claim
 * buttons made by one helper. The free and diamond claims call `OfflineReward` directly, while the
 * video claim goes through `OfflinePop`, which also receives handles to the parts it changes
 * later. The pop is switched off once it is wired, and the scene's `OfflineReward` gets the root
 * and the amount text.
 */
#include "game/rewards/OfflinePopAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/UIText.h"
#include "game/rewards/OfflinePop.h"
#include "game/rewards/OfflineReward.h"
#include "game/scenes/SceneContext.h"

#include <functional>

namespace bulwark {

namespace {

using engine::RectTransform;

// Dark text is for lines lying on the panel itself, with the outline turned off; white is for
// captions on coloured faces and gold for the amount.
constexpr glm::vec4 kDarkText{0.29f, 0.18f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGoldText{0.96f, 0.56f, 0.08f, 1.0f};

// A claim button: its face, an optional picture "Image" at the left and the caption "Text".
RectTransform& Claim(RectTransform& panel, const char* name, const char* face, const char* icon, const char* key,
                     glm::vec2 size, glm::vec2 at, const engine::Object& owner, std::function<void()> action) {
    // The names given to the children matter: `OfflinePop::CloseBtn` looks for "Text", "Image" and
    // "number" under a button, and a child with another name keeps its colour when the claim is
    // greyed.
    RectTransform& rect = kit::Rect(panel, name, size, at);
    kit::Sprite(rect, face, true);
    rect.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&owner, std::move(action));
    // `left` is the space kept free at the left edge, and 12 are kept at the right. With a picture
    // on a 260 x 104 face, `side` is 58.24 and the picture's centre lies at -86.88, 14 in from the
    // edge; `left` becomes 78.24, which leaves a gap of 6 after the picture.
    float left = 14.0f;
    if (icon) {
        const float side = size.y * 0.56f;
        RectTransform& picture = kit::Rect(rect, "Image", {side, side}, {-0.5f * size.x + 14.0f + 0.5f * side, 3.0f});
        kit::Sprite(picture, icon).preserveAspect = true;
        left = 20.0f + side;
    }
    // Moving the centre by half the difference of the two margins fits the caption between them:
    // for that face it is 169.76 wide around 33.12, so it runs from -51.76 to 118. Without a
    // picture, a face 240 wide gets 214 around 1.
    engine::Text& caption = kit::KeyText(rect, "Text", key, 32, {0.5f * (left - 12.0f), 3.0f},
                                         {size.x - left - 12.0f, size.y - 16.0f}, kWhite);
    caption.resizeTextForBestFit = true;
    caption.resizeTextMinSize = 18;
    caption.resizeTextMaxSize = 32;
    return rect;
}

}  // namespace

void AssembleOfflinePop(SceneContext& context) {
    if (!context.canvas) return;
    // Without a canvas nothing is built, and `OfflineReward` is left as it was.
    RectTransform& root = kit::PopLayer(context.scene, context.CanvasTransform(), "offlinePop");
    engine::GameObject* go = root.GetGameObject();
    auto* pop = go->AddComponent<OfflinePop>();
    engine::Handle<OfflinePop> self(pop);

    RectTransform& panel = kit::Rect(root, "panel", {600.0f, 660.0f}, {0.0f, 30.0f});
    kit::Sprite(panel, "panel", true);  // the panel takes the taps that miss its buttons
    // Centred at 318 on a panel whose top edge is at 330, the ribbon stands 30 above that edge.
    RectTransform& ribbon = kit::Rect(panel, "ribbon", {460.0f, 84.0f}, {0.0f, 318.0f});
    kit::Sprite(ribbon, "btnRed");
    engine::Text& title = kit::KeyText(ribbon, "title", "OfflineTitle", 40, {0.0f, 4.0f}, {420.0f, 66.0f}, kWhite);
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 22;
    title.resizeTextMaxSize = 40;
    engine::Text& tip = kit::KeyText(panel, "tip", "OfflineTip", 28, {0.0f, 225.0f}, {540.0f, 70.0f}, kDarkText);
    tip.outline = false;
    tip.horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    tip.resizeTextForBestFit = true;
    tip.resizeTextMinSize = 18;
    tip.resizeTextMaxSize = 28;
    RectTransform& glow = kit::Rect(panel, "glow", {260.0f, 260.0f}, {0.0f, 105.0f});
    kit::Sprite(glow, "glow").preserveAspect = true;
    // Same centre as the glow, which shows 55 beyond the coin's box on each side.
    RectTransform& coin = kit::Rect(panel, "icon", {150.0f, 150.0f}, {0.0f, 105.0f});
    kit::Sprite(coin, "coin").preserveAspect = true;
    engine::Text& amount = kit::KeyText(panel, "offlineGold", nullptr, 60, {0.0f, -15.0f}, {540.0f, 80.0f}, kGoldText);
    amount.resizeTextForBestFit = true;
    amount.resizeTextMinSize = 30;
    amount.resizeTextMaxSize = 60;

    // The instance is looked up at the tap, so a tap while there is no `OfflineReward` does
    // nothing.
    RectTransform& star = Claim(panel, "starBtn", "btnBlue", "diamond", "OfflineStarClaim", {260.0f, 104.0f},
                                {-140.0f, -135.0f}, *pop, [] {
                                    if (OfflineReward* r = OfflineReward::Instance()) r->GetStarOfflineReward();
                                });
    // The price sits on a small tag under the diamond claim's caption.
    RectTransform& priceIcon = kit::Rect(star, "priceIcon", {36.0f, 36.0f}, {-24.0f, -72.0f});
    kit::Sprite(priceIcon, "diamond").preserveAspect = true;
    // Named "number" so that the price fades along with its button.
    engine::Text& price = kit::KeyText(star, "number", nullptr, 30, {22.0f, -72.0f}, {60.0f, 40.0f}, kDarkText);
    price.outline = false;
    price.alignment = engine::TextAnchor::MiddleLeft;
    // Stands until an opening of the pop finds a `ShopManager` and writes the current price.
    price.text = "20";
    RectTransform& video = Claim(panel, "adBtn", "btnGreen", "video", "OfflineAdClaim", {260.0f, 104.0f},
                                 {140.0f, -135.0f}, *pop, [self] {
                                     if (OfflinePop* p = self.Get()) p->OnAdBtn();
                                 });
    RectTransform& loading = kit::Rect(video, "loading", {64.0f, 64.0f}, {0.0f, 0.0f});
    kit::Sprite(loading, "clock").preserveAspect = true;
    // Off from the start; `OnAdBtn` switches it on when a video is asked for.
    loading.GetGameObject()->SetActive(false);
    RectTransform& free = Claim(panel, "freeBtn", "btnYellow", nullptr, "OfflineFreeClaim", {240.0f, 90.0f},
                                {0.0f, -265.0f}, *pop, [] {
                                    if (OfflineReward* r = OfflineReward::Instance()) r->GetOfflineReward();
                                });

    pop->starText = &price;
    pop->loading = loading.GetGameObject();
    pop->starBtn = star.GetGameObject();
    pop->adBtn = video.GetGameObject();
    pop->freeBtn = free.GetGameObject();
    // Off only after the handles are filled, so the opening that follows finds the price text, the
    // mark and the buttons in place.
    go->SetActive(false);
    if (OfflineReward* reward = context.offlineReward.Get()) {
        reward->offlineGO = go;
        reward->offlineGold = &amount;
    }
}

}  // namespace bulwark
