/*
 * Builds the star-gift panel, the star shop page and the buttons that open them, then wires them
 * together. The panel comes first, so its shop button stays without a target until the page and
 * its balance label exist. Panel and page each get their own ladder from the same helper, and both
 * read one stored state. The diamond counter is looked up by its object and may be absent: both
 * pages are still built then, but the panel has no close action and the counter no press.
 */
#include "game/rewards/StarShopAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/StorePage.h"
#include "game/rewards/StarGetNew.h"
#include "game/rewards/StarGift.h"
#include "game/rewards/StarShop.h"
#include "game/rewards/StarShopBtn.h"
#include "game/scenes/SceneContext.h"

#include <functional>
#include <string>

namespace bulwark {

namespace {

using engine::RectTransform;

constexpr glm::vec4 kBrown{0.29f, 0.18f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kReward{0.85f, 0.35f, 0.05f, 1.0f};

// Binds a component and one of its methods into a button callback. It captures a handle, not the
// reference, so a press that comes after the component is gone does nothing.
template <typename T>
std::function<void()> Call(T& component, void (T::*method)()) {
    engine::Handle<T> handle(&component);
    return [handle, method] {
        if (T* c = handle.Get()) (c->*method)();
    };
}

// A text that shrinks to its box: `size` is the starting and the largest size, 16 the smallest.
// The callers pass a null `key` for texts that are written at run time, such as the reward, the
// progress and the balance.
engine::Text& Label(RectTransform& parent, const char* name, const char* key, int size, glm::vec2 at, glm::vec2 box,
                    const glm::vec4& color = kBrown, bool outlined = false) {
    engine::Text& text = kit::KeyText(parent, name, key, size, at, box, color);
    text.outline = outlined;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 16;
    text.resizeTextMaxSize = size;
    return text;
}

// The day's ladder: what the next video pays, the step's progress and the video button.
StarGift& Ladder(RectTransform& parent, float y) {
    RectTransform& row = kit::Rect(parent, "StarGift", {580.0f, 330.0f}, {0.0f, y});
    kit::Sprite(row, "rowBg");
    // Added before the children, because the video button's callback needs the component to bind
    // to.
    auto* gift = row.GetGameObject()->AddComponent<StarGift>();
    Label(row, "title", "StarGiftTitle", 36, {0.0f, 125.0f}, {520.0f, 50.0f});
    Label(row, "des", "StarGiftDes", 24, {0.0f, 72.0f}, {540.0f, 60.0f});
    RectTransform& icon = kit::Rect(row, "icon", {96.0f, 96.0f}, {-190.0f, -30.0f});
    kit::Sprite(icon, "diamond").preserveAspect = true;
    engine::Text& reward = Label(row, "rewardText", nullptr, 52, {-70.0f, -30.0f}, {140.0f, 70.0f}, kReward);
    engine::Text& progress = Label(row, "persent", nullptr, 34, {-120.0f, -110.0f}, {260.0f, 46.0f});
    RectTransform& video = kit::FaceButton(row, "adBtn", "btnGreen", "video", "StarGiftWatch", {230.0f, 96.0f}, {150.0f, -60.0f},
                                           *gift, Call(*gift, &StarGift::OnAdBtn));
    // `StarGift` skips a handle that is empty, so a field forgotten here shows as a blank text or
    // a dead button state, not as a crash.
    gift->rewardText = &reward;
    gift->persent = &progress;
    gift->adBtn = video.GetGameObject()->GetComponent<engine::Button>();
    // The reward's stars start from the diamond icon of this row, so each of the two ladders sends
    // them from its own place.
    gift->generatePos = icon.GetGameObject();
    return *gift;
}

}  // namespace

// Does nothing without a canvas. The store page must already be in `context`, with its child
// "panel", and the top bar must already be built: their buttons are left out when the lookups
// below find nothing.
void AssembleStarShop(SceneContext& context) {
    RectTransform* canvas = context.canvas.Get();
    if (!canvas) return;
    engine::Scene& scene = context.scene;
    // The units' components wake once the scene is built: find the counter by its object.
    engine::GameObject* diamondObject = scene.Find("Diamond");
    Diamond* diamond = diamondObject ? diamondObject->GetComponent<Diamond>() : nullptr;

    // The star-gift panel: the backdrop carries the panel, so hiding it hides both.
    RectTransform& backdrop = kit::PopLayer(scene, context.CanvasTransform(), "starGiftBG");
    engine::Image* dim = backdrop.GetGameObject()->GetComponent<engine::Image>();
    dim->raycastTarget = true;  // takes the taps meant for the game below
    // The cast gives both arms of the choice one type, since a `Diamond` and a `RectTransform`
    // share only the base. Without a counter the backdrop stands in as the owner and the close
    // callback is empty.
    RectTransform& panel = kit::TitledPanel(backdrop, "starGift", "StarGiftPanel", {660.0f, 640.0f}, {0.0f, 20.0f},
                                            diamond ? static_cast<const engine::Object&>(*diamond) : backdrop,
                                            diamond ? Call(*diamond, &Diamond::CloseStarGift) : std::function<void()>());
    Ladder(panel, 40.0f);
    // Its `starShop` and `starText` are filled further down, once the page is built; the button
    // can be bound now because the fields are read only at the press.
    auto* more = panel.GetGameObject()->AddComponent<StarGetNew>();
    kit::FaceButton(panel, "starGetNew", "btnBlue", "diamond", "StarShopOpen", {300.0f, 90.0f}, {0.0f, -225.0f}, *more,
                    Call(*more, &StarGetNew::OpenStarNew));
    if (diamond) {
        diamond->starGiftBG = backdrop.GetGameObject();
        diamond->starGift = panel.GetGameObject();
        engine::Handle<engine::Image> dimHandle(dim);
        // The counter gets a setter instead of the image itself: it changes only the alpha, so the
        // backdrop keeps its colour, and it does nothing once the image is gone.
        diamond->setStarGiftBGAlpha = [dimHandle](float a) {
            if (engine::Image* image = dimHandle.Get()) image->color.a = a;
        };
    }
    // Hidden last, with the ladder inside it. `StarGift::OnEnable` rereads the keys at each
    // showing, so the panel doesn't open on an old step.
    backdrop.GetGameObject()->SetActive(false);

    // The star shop: a full-screen page resting above the screen.
    RectTransform& page = RectTransform::Create(scene, "StarShop", context.CanvasTransform());
    page.Stretch();
    // Lifted out of view by the same height that `StarShop::Start` sets again and `SlideOut`
    // returns to; `SlideIn` brings y from 2436 down to 0. The page is moved, not switched off.
    page.SetAnchoredPosition({0.0f, StarShop::kRestY});
    engine::Image& face = kit::Sprite(page, nullptr, true);
    face.color = {0.07f, 0.09f, 0.2f, 1.0f};  // opaque: the store page may lie below
    auto* shop = page.GetGameObject()->AddComponent<StarShop>();
    RectTransform& content = kit::TitledPanel(page, "panel", "StarShopTitle", {680.0f, 640.0f}, {0.0f, 0.0f}, *shop,
                                              Call(*shop, &StarShop::OnBackBtn));
    RectTransform& balance = kit::Rect(content, "balance", {420.0f, 90.0f}, {0.0f, 180.0f});
    kit::Sprite(balance, "rowBg");
    Label(balance, "name", "StarShopBalance", 30, {-95.0f, 0.0f}, {200.0f, 60.0f});
    RectTransform& balanceIcon = kit::Rect(balance, "icon", {64.0f, 64.0f}, {40.0f, 0.0f});
    kit::Sprite(balanceIcon, "diamond").preserveAspect = true;
    engine::Text& starText = Label(balance, "starText", nullptr, 40, {140.0f, 0.0f}, {130.0f, 64.0f});
    // The second ladder of the day, not a second reward: a video paid on either one moves the
    // shared keys, and the signal it raises makes the other redraw.
    Ladder(content, -90.0f);
    // Completes the panel's button from above. Without the page `SlideIn` would return at once and
    // the press would do nothing.
    more->starShop = page.GetGameObject();
    more->starText = &starText;

    // Its button on the store page, under the exchange's card.
    if (StorePage* store = context.storePage.Get())
        if (engine::Transform* storePanel = store->GetGameObject()->GetTransform()->Find(std::string("panel")))
            if (auto* storeRect = storePanel->GetGameObject()->GetComponent<RectTransform>()) {
                // The opener sits on the store's panel, not on the star shop, and shares the page
                // and the balance text with the panel's button. `StarShopBtn::Start` also keeps
                // that text on the balance, so it follows a reward paid while the page is down.
                auto* opener = storePanel->GetGameObject()->AddComponent<StarShopBtn>();
                kit::FaceButton(*storeRect, "starShopBtn", "btnBlue", "diamond", "StarShopOpen", {300.0f, 84.0f},
                                {0.0f, -345.0f}, *opener, Call(*opener, &StarShopBtn::OpenStarShop));
                opener->starShop = page.GetGameObject();
                opener->starText = &starText;
                opener->generateStarPos = balanceIcon.GetGameObject();
            }

    // The diamond counter opens the star-gift panel (its "+" opens the store page).
    if (diamond)
        if (engine::GameObject* counter = scene.Find("Canvas/Topbar/" + std::string(MainLayout::kDiamondBar.name))) {
            // The frame has to take raycasts, or presses on the counter would pass the button by.
            if (auto* frame = counter->GetComponent<engine::Image>()) frame->raycastTarget = true;
            counter->AddComponent<engine::Button>()->onClick.AddListener(diamond, Call(*diamond, &Diamond::OpenStarGift));
        }
}

}  // namespace bulwark
