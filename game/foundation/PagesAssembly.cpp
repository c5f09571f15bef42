/*
 * Builds parts of a scene in code: the store with its exchange page, the settings page, and the
 * camera's adaptation with its banner strip. AssembleScreenPages creates three manager objects and
 * then, given a canvas, both pages; AssembleAdaptation equips the camera. Small helpers make the
 * pictures, captions, buttons and panels, and Call ties a button to a component method through a
 * handle. Each builder wires its objects first and then hides the page, and the entry points leave
 * the results in the SceneContext for other code.
 */
#include "game/foundation/PagesAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardLayout.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/Audio_Menu.h"
#include "game/foundation/CardManager.h"
#include "game/foundation/CurPrice.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GameAdaptation.h"
#include "game/foundation/HpSliderManager.h"
#include "game/foundation/ImageManager.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/ObjectManager.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/ScaleUI.h"
#include "game/foundation/ScrollView3D.h"
#include "game/foundation/Setting.h"
#include "game/foundation/SettingPop.h"
#include "game/foundation/ShakeCamera.h"
#include "game/foundation/StorePage.h"
#include "game/foundation/Taptic_Menu.h"
#include "game/foundation/UIText.h"
#include "game/rewards/ExCode.h"
#include "game/rewards/ExchangePop.h"
#include "game/scenes/SceneContext.h"

#include <functional>
#include <string>
#include <utility>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDarkText{0.27f, 0.2f, 0.16f, 1.0f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};

using kit::Rect;

// A null `sprite` leaves the image without one, for areas that are only tinted; callers set the
// tint through the returned reference. `takesTaps` makes the picture a raycast target, which
// button faces and dimming layers need and plain decoration does not.
engine::Image& Picture(RectTransform& rect, const char* sprite, bool takesTaps = false) {
    auto* image = rect.GetGameObject()->AddComponent<engine::Image>();
    if (sprite) image->sprite = sprite;
    image->color = kWhite;
    image->raycastTarget = takesTaps;
    return *image;
}

// A one-line caption that shrinks to fit its box (never below `floor`), translated from `key`.
engine::Text& Caption(RectTransform& rect, const char* key, int size, const glm::vec4& color, bool outlined, int floor = 18) {
    auto* text = rect.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outline = outlined;
    // The text stays out of raycasts, so a press on a caption is left to the picture behind it.
    text->raycastTarget = false;
    text->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    // `size` is both the normal font size and the upper limit of the fit, so it should not be
    // smaller than `floor`.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = floor;
    text->resizeTextMaxSize = size;
    // Without a key no UIText is added, and the caller writes the text itself, as for numbers and
    // signs.
    if (key) rect.GetGameObject()->AddComponent<UIText>()->SetKey(key);
    return *text;
}

// A button face of `sprite` that pulses when pressed, with an optional icon and caption.
RectTransform& FaceButton(RectTransform& parent, const char* name, const char* sprite, glm::vec2 size, glm::vec2 at,
                          const engine::Object& owner, std::function<void()> action, const char* key = nullptr,
                          const char* icon = nullptr) {
    RectTransform& rect = Rect(parent, name, size, at);
    Picture(rect, sprite, true);
    rect.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&owner, std::move(action));
    rect.GetGameObject()->AddComponent<ScaleUI>();
    // Space kept free at the left of the caption: 12 without an icon, otherwise the icon's side
    // plus 20.
    float captionLeft = 12.0f;
    if (icon) {
        // The icon's left edge ends up 16 inside the button. For a 300 x 96 button the side is
        // 59.52 and the centre is at -150 + 29.76 + 16 = -104.24.
        const float side = size.y * 0.62f;
        RectTransform& pic = Rect(rect, "icon", {side, side}, {-0.5f * size.x + 0.5f * side + 16.0f, 3.0f});
        Picture(pic, icon).preserveAspect = true;
        captionLeft = side + 20.0f;
    }
    if (key) {
        // The caption fills what the icon leaves, with 12 free on the right. In the 300 x 96 case
        // captionLeft is 79.52, so the width is 208.48 and the centre 33.76, which spans -70.48 to
        // 138 in a button that reaches from -150 to 150.
        RectTransform& caption = Rect(rect, "Text", {size.x - captionLeft - 12.0f, size.y - 16.0f}, {0.5f * (captionLeft - 12.0f), 3.0f});
        // The font size follows the button's height, cut to a whole number: a height of 96 gives
        // 40.
        Caption(caption, key, static_cast<int>(size.y * 0.42f), kWhite, true);
    }
    return rect;
}

// A pop panel of the art kit with its title on a ribbon and a close button at its corner.
RectTransform& Panel(RectTransform& parent, glm::vec2 size, glm::vec2 at, const char* titleKey, const engine::Object& owner,
                     std::function<void()> close) {
    RectTransform& panel = Rect(parent, "panel", size, at);
    Picture(panel, "panel", true);
    // The ribbon straddles the panel's top edge: its centre lies 10 below the edge and it is 88
    // high, so it rises 34 above and hangs 54 below. Being 140 narrower than the panel, it ends 70
    // short of each side, exactly where the 80-wide close button begins.
    RectTransform& ribbon = Rect(panel, "ribbon", {size.x - 140.0f, 88.0f}, {0.0f, 0.5f * size.y - 10.0f});
    Picture(ribbon, "btnBlue");
    RectTransform& title = Rect(ribbon, "title", {size.x - 200.0f, 68.0f}, {0.0f, 4.0f});
    Caption(title, titleKey, 42, kWhite, true, 24);
    FaceButton(panel, "closeBtn", "close", {80.0f, 80.0f}, {0.5f * size.x - 30.0f, 0.5f * size.y - 20.0f}, owner, std::move(close));
    return panel;
}

// The store and exchange pages use this layer as their root, so hiding the page also hides the
// dimming. The settings page keeps it as a child, because its mask is switched separately.
RectTransform& DimLayer(RectTransform& parent, const char* name) {
    RectTransform& layer = RectTransform::Create(name, parent);
    layer.Stretch();
    Picture(layer, nullptr, true).color = kDim;  // takes the taps meant for the game below
    return layer;
}

// Wraps a component's method as a button action. It captures a handle instead of the pointer, so a
// press after the component is gone finds null and does nothing.
template <typename T>
std::function<void()> Call(T& component, void (T::*method)()) {
    engine::Handle<T> handle(&component);
    return [handle, method] {
        if (T* c = handle.Get()) (c->*method)();
    };
}

engine::InputField& Field(RectTransform& parent, const char* name, glm::vec2 size, glm::vec2 at, const char* placeholderKey) {
    RectTransform& rect = Rect(parent, name, size, at);
    Picture(rect, "rowBg", true);
    // The text area leaves 18 free at each side and 6 above and below: a 340 x 80 field gets 304 x
    // 68.
    RectTransform& shown = Rect(rect, "Text", {size.x - 36.0f, size.y - 12.0f});
    engine::Text& text = Caption(shown, nullptr, 34, kDarkText, false);
    // Caption turned the fit on; switching it off keeps the typed text at size 34 however long it
    // gets.
    text.resizeTextForBestFit = false;
    auto* field = rect.GetGameObject()->AddComponent<engine::InputField>();
    field->textComponent = &text;
    // A null key gives a field without a hint, as for the amount on the exchange page.
    if (placeholderKey) {
        RectTransform& hint = Rect(rect, "Placeholder", {size.x - 36.0f, size.y - 12.0f});
        engine::Text& hintText = Caption(hint, placeholderKey, 28, {0.55f, 0.5f, 0.45f, 1.0f}, false);
        field->placeholder = &hintText;
    }
    return *field;
}

// ---- settings ---------------------------------------------------------------------------

Setting& BuildSettingPage(RectTransform& canvas) {
    const UiPlace& place = MainLayout::kSettingPanel;
    RectTransform& page = RectTransform::Create(std::string("settingPage"), canvas);
    page.Stretch();
    RectTransform& mask = DimLayer(page, "mask");
    // The opener lives on an object of its own that stays active (the page is hidden).
    auto* setting = RectTransform::Create(std::string("Setting"), canvas).GetGameObject()->AddComponent<Setting>();
    // The close button calls the Setting component, not the SettingPop on the page, since Setting
    // is the one that holds the page, the panel and the mask.
    RectTransform& panel = Panel(page, place.size, place.position, "Setting", *setting, Call(*setting, &Setting::CloseSetting));
    auto* pop = page.GetGameObject()->AddComponent<SettingPop>();
    setting->settingPop = page.GetGameObject();
    setting->panel = panel.GetGameObject();
    setting->mask = mask.GetGameObject();

    // The language list: its name on the left, the list on the right.
    RectTransform& langLabel = Rect(panel, "languageTxt", {200.0f, 70.0f}, {-170.0f, 240.0f});
    Caption(langLabel, "Language", 34, kDarkText, false);
    RectTransform& listRect = Rect(panel, "languageDropdown", {300.0f, 76.0f}, {110.0f, 240.0f});
    Picture(listRect, "btnYellow", true);
    RectTransform& listCaption = Rect(listRect, "Label", {260.0f, 60.0f}, {0.0f, 3.0f});
    engine::Text& captionText = Caption(listCaption, nullptr, 32, kWhite, true);
    auto* list = listRect.GetGameObject()->AddComponent<engine::Dropdown>();
    list->captionText = &captionText;
    list->itemHeight = 76.0f;
    // The open list: rows on a panel of the art kit, each language's name in the dark text.
    RectTransform& rows = Rect(listRect, "Template", {0.0f, 84.0f});
    rows.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rows.SetPivot({0.5f, 1.0f});
    rows.SetAnchoredPosition({0.0f, -4.0f});
    Picture(rows, "rowBg", true);
    RectTransform& item = Rect(rows, "Item", {0.0f, 76.0f});
    item.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    item.SetPivot({0.5f, 1.0f});
    item.SetAnchoredPosition({0.0f, -4.0f});
    // The zero alpha makes the picture invisible while it remains a raycast target, so the whole
    // row can be pressed and not just its text.
    Picture(item, nullptr, true).color = {1.0f, 1.0f, 1.0f, 0.0f};
    item.GetGameObject()->AddComponent<engine::Button>();
    RectTransform& itemLabel = Rect(item, "Item Label", {0.0f, 0.0f});
    itemLabel.Stretch();
    Caption(itemLabel, nullptr, 32, kDarkText, false);
    // These rows are only the pattern handed to the dropdown as templateRect, so they stay hidden
    // while the list is closed.
    rows.GetGameObject()->SetActive(false);
    list->templateRect = &rows;
    pop->languageDropdown = list;

    // The sound and music switches, each a key picture with its name under it.
    auto toggle = [&](const char* name, const char* on, const char* off, const char* key, float x) -> GameObject& {
        RectTransform& button = Rect(panel, name, {130.0f, 130.0f}, {x, 90.0f});
        Picture(button, on, true).preserveAspect = true;
        button.GetGameObject()->AddComponent<engine::Button>();
        RectTransform& label = Rect(panel, (std::string(name) + "Txt").c_str(), {200.0f, 50.0f}, {x, 0.0f});
        Caption(label, key, 30, kDarkText, false);
        return *button.GetGameObject();
    };
    GameObject& sound = toggle("soundBtn", "soundOn", "soundOff", "Sound", -120.0f);
    // The button labelled Sound is driven by Taptic_Menu and the one labelled Music by Audio_Menu.
    // Both classes call their handler OnTapticBtn, so the class, not the method's name, tells the
    // two apart.
    auto* effects = sound.AddComponent<Taptic_Menu>();
    effects->open = "soundOn";
    effects->close = "soundOff";
    sound.GetComponent<engine::Button>()->onClick.AddListener(effects, Call(*effects, &Taptic_Menu::OnTapticBtn));
    GameObject& music = toggle("musicBtn", "musicOn", "musicOff", "Music", 120.0f);
    auto* tunes = music.AddComponent<Audio_Menu>();
    tunes->open = "musicOn";
    tunes->close = "musicOff";
    music.GetComponent<engine::Button>()->onClick.AddListener(tunes, Call(*tunes, &Audio_Menu::OnTapticBtn));
    // These two buttons are not made by FaceButton, which adds the press animation itself, so they
    // get it here.
    for (GameObject* b : {&sound, &music}) b->AddComponent<ScaleUI>();

    // The gift code: a button that reveals the field and its exchange button.
    RectTransform& codeRoot = Rect(panel, "ExCode", {560.0f, 90.0f}, {0.0f, -100.0f});
    auto* code = codeRoot.GetGameObject()->AddComponent<ExCode>();
    RectTransform& reveal = FaceButton(codeRoot, "exChangeShowBtn", "btnYellow", {340.0f, 88.0f}, {0.0f, 0.0f}, *code,
                                       Call(*code, &ExCode::OnShowExchangePressed), "GiftCode", "gift");
    // The field covers -275 to 65 and the exchange button 85 to 275, while the reveal button
    // covers -170 to 170. The reveal button thus overlaps both, and ExCode receives all three
    // objects below so that it can switch between them.
    engine::InputField& codeField = Field(codeRoot, "inputField", {340.0f, 80.0f}, {-105.0f, 0.0f}, "EnterCode");
    RectTransform& send = FaceButton(codeRoot, "exChangeBtn", "btnGreen", {190.0f, 80.0f}, {180.0f, 0.0f}, *code,
                                     Call(*code, &ExCode::OnExChangePressed), "Exchange");
    code->inputField = &codeField;
    code->exChangeShowBtn = reveal.GetGameObject();
    code->exChangeBtn = send.GetGameObject();
    pop->exCode = code;
    pop->inputField = &codeField;

    // Recover (no behaviour of its own) and quit.
    RectTransform& recover = FaceButton(panel, "recoverBtn", "btnBlue", {250.0f, 90.0f}, {-140.0f, -250.0f}, *pop,
                                        Call(*pop, &SettingPop::Recover), nullptr, "check");
    // FaceButton gets no caption key for this button, because SettingPop needs the caption's
    // UIText and FaceButton returns only the button's rect. The text spans -52 to 108, just right
    // of the icon, which ends at about -53.
    RectTransform& recoverCaption = Rect(recover, "Text", {160.0f, 70.0f}, {28.0f, 3.0f});
    Caption(recoverCaption, "Recover", 36, kWhite, true);
    // This lookup must follow the Caption call, which is what adds the UIText when given a key.
    pop->recoverBtnTxt = recoverCaption.GetGameObject()->GetComponent<UIText>();
    RectTransform& exit = FaceButton(panel, "exitBtn", "btnRed", {250.0f, 90.0f}, {140.0f, -250.0f}, *pop,
                                     [] {
                                         // The manager is looked up at the moment of the press, so
                                         // one created after this page is still found; with none,
                                         // the press does nothing.
                                         if (SDKManager* sdk = SDKManager::Instance()) sdk->ExitGame();
                                     },
                                     "Exit", "exit");
    pop->recoverBtn = recover.GetGameObject()->GetComponent<engine::Button>();
    pop->exitBtn = exit.GetGameObject()->GetComponent<engine::Button>();

    // The mask is switched off in its own right, not just through its parent, so activating the
    // page alone does not bring the mask back.
    mask.GetGameObject()->SetActive(false);
    page.GetGameObject()->SetActive(false);
    return *setting;
}

// ---- store ------------------------------------------------------------------------------

RectTransform& Icon(RectTransform& parent, const char* name, const char* sprite, float side, glm::vec2 at) {
    RectTransform& rect = Rect(parent, name, {side, side}, at);
    Picture(rect, sprite).preserveAspect = true;
    return rect;
}

// The page is a child of the store's root, so hiding the store hides it too. Its close button
// calls StorePage, which owns the reference to the page, while the amount and exchange buttons
// call the ExchangePop on the layer itself. `goldLabel` may be null.
void BuildExchangePage(RectTransform& store, StorePage& page, engine::Transform* goldLabel) {
    RectTransform& root = DimLayer(store, "exchangePage");
    const UiPlace& place = MainLayout::kExchangePanel;
    RectTransform& panel = Panel(root, place.size, place.position, "DiamondExchange", page, Call(page, &StorePage::CloseExchangePage));
    auto* pop = root.GetGameObject()->AddComponent<ExchangePop>();

    // The rate: one diamond buys this much gold.
    RectTransform& rateRow = Rect(panel, "rate", {520.0f, 80.0f}, {0.0f, 220.0f});
    Icon(rateRow, "diamond", "diamond", 64.0f, {-200.0f, 0.0f});
    RectTransform& equals = Rect(rateRow, "equals", {150.0f, 70.0f}, {-110.0f, 0.0f});
    Caption(equals, nullptr, 40, kDarkText, false).text = "1 =";
    Icon(rateRow, "coin", "coin", 64.0f, {-10.0f, 0.0f});
    RectTransform& rate = Rect(rateRow, "rateText", {220.0f, 70.0f}, {140.0f, 0.0f});
    // The text starts empty; ExchangePop gets a reference to it below, as it does to the result's
    // text and the field.
    engine::Text& rateText = Caption(rate, nullptr, 40, kDarkText, false);

    // The choice: none, one less, typed, one more, all.
    RectTransform& choose = Rect(panel, "choose", {600.0f, 90.0f}, {0.0f, 90.0f});
    FaceButton(choose, "minBtn", "btnGray", {100.0f, 80.0f}, {-250.0f, 0.0f}, *pop, Call(*pop, &ExchangePop::MinCoin), "Min");
    RectTransform& reduce = FaceButton(choose, "reduceBtn", "btnBlue", {80.0f, 80.0f}, {-155.0f, 0.0f}, *pop,
                                       Call(*pop, &ExchangePop::ReduceCoin));
    // The minus sign is drawn as text on a plain blue face, whereas the plus button uses a picture
    // of its own and needs no caption.
    RectTransform& minus = Rect(reduce, "Text", {60.0f, 60.0f}, {0.0f, 4.0f});
    Caption(minus, nullptr, 48, kWhite, true).text = "-";
    engine::InputField& field = Field(choose, "inputField", {180.0f, 80.0f}, {0.0f, 0.0f}, nullptr);
    FaceButton(choose, "addBtn", "plus", {80.0f, 80.0f}, {155.0f, 0.0f}, *pop, Call(*pop, &ExchangePop::AddCoin));
    FaceButton(choose, "maxBtn", "btnYellow", {100.0f, 80.0f}, {250.0f, 0.0f}, *pop, Call(*pop, &ExchangePop::MaxCoin), "Max");

    // What the choice buys.
    RectTransform& result = Rect(panel, "result", {420.0f, 90.0f}, {0.0f, -40.0f});
    Icon(result, "coin", "coin", 72.0f, {-150.0f, 0.0f});
    RectTransform& coins = Rect(result, "diaNumTxt", {280.0f, 80.0f}, {50.0f, 0.0f});
    engine::Text& coinText = Caption(coins, nullptr, 52, {0.85f, 0.5f, 0.05f, 1.0f}, false);

    FaceButton(panel, "exchangeBtn", "btnGreen", {300.0f, 96.0f}, {0.0f, -200.0f}, *pop, Call(*pop, &ExchangePop::ExchangeCoin),
               "Exchange", "coin");

    pop->rateText = &rateText;
    pop->diaNumTxt = &coinText;
    pop->inputField = &field;
    if (goldLabel) pop->goldTarget = goldLabel->GetGameObject();
    root.GetGameObject()->SetActive(false);
    page.exchangePage = root.GetGameObject();
}

StorePage& BuildStorePage(RectTransform& canvas) {
    RectTransform& root = DimLayer(canvas, "StorePage");
    // Replaces the layer's usual black at 0.6 with a dark blue at 0.8, which hides more of the
    // game; the image still takes taps.
    root.GetGameObject()->GetComponent<engine::Image>()->color = {0.05f, 0.07f, 0.12f, 0.8f};
    auto* page = root.GetGameObject()->AddComponent<StorePage>();
    const UiPlace& place = MainLayout::kStorePanel;
    RectTransform& panel = Panel(root, place.size, place.position, "Store", *page, Call(*page, &StorePage::Back));

    // The balance of diamonds.
    RectTransform& balance = Rect(panel, "balance", {360.0f, 80.0f}, {0.0f, 300.0f});
    Picture(balance, "rowBg");
    Icon(balance, "diamond", "diamond", 60.0f, {-130.0f, 0.0f});
    RectTransform& count = Rect(balance, "curDiamondTxt", {240.0f, 70.0f}, {40.0f, 0.0f});
    engine::Text& countText = Caption(count, nullptr, 40, kDarkText, false);
    auto* prices = balance.GetGameObject()->AddComponent<CurPrice>();
    // CurPrice keeps the callback, which may run when the label no longer exists, so it holds a
    // handle and checks it on each call.
    engine::Handle<engine::Text> countHandle(&countText);
    prices->showDiamond = [countHandle](const std::string& s) {
        if (engine::Text* t = countHandle.Get()) t->text = s;
    };

    // The exchange offer: diamonds become gold.
    RectTransform& offer = Rect(panel, "exchange", {580.0f, 200.0f}, {0.0f, 110.0f});
    Picture(offer, "rowBg");
    Icon(offer, "diamond", "diamond", 96.0f, {-210.0f, 20.0f});
    // The scale of -1 in x mirrors the "back" picture, so the arrow runs from the diamond on the
    // left towards the coin on the right.
    Icon(offer, "arrow", "back", 56.0f, {-130.0f, 20.0f}).GetGameObject()->GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    Icon(offer, "coin", "coin", 96.0f, {-50.0f, 20.0f});
    RectTransform& offerText = Rect(offer, "Text", {300.0f, 60.0f}, {-100.0f, -60.0f});
    Caption(offerText, "ExchangeDes", 28, kDarkText, false);
    RectTransform& exchange = FaceButton(offer, "exchangeBtn", "btnGreen", {200.0f, 90.0f}, {170.0f, 0.0f}, *page, {}, "Exchange");
    engine::Handle<StorePage> pageHandle(page);
    // FaceButton was given an empty action and registered it as a listener. It has to be removed
    // before the real one is added, since calling an empty std::function throws.
    exchange.GetGameObject()->GetComponent<engine::Button>()->onClick.RemoveAllListeners();
    exchange.GetGameObject()->GetComponent<engine::Button>()->onClick.AddListener(page, [pageHandle] {
        StorePage* p = pageHandle.Get();
        if (!p) return;
        p->ExchangeBtnClick();
        // The balance and `num` are both read after ExchangeBtnClick has run. An exact match is
        // enough: with `num` at 5, a balance of 5 opens the exchange page and 4 does not.
        if (Diamond::ReadBalance() >= p->num) p->OpenExchangePage();
    });
    page->exchangeBtn = exchange.GetGameObject()->GetComponent<engine::Button>();

    // The card: how the exchange rate grows, shown and hidden by its button.
    auto* cards = panel.GetGameObject()->AddComponent<CardManager>();
    FaceButton(panel, "cardBtn", "btnPurple", {260.0f, 80.0f}, {0.0f, -60.0f}, *cards, Call(*cards, &CardManager::OnCardClick), "RateTip");
    RectTransform& card = Rect(panel, "cardPop", {560.0f, 180.0f}, {0.0f, -220.0f});
    Picture(card, "rowBg");
    RectTransform& cardText = Rect(card, "Text", {520.0f, 150.0f});
    Caption(cardText, "RateTipDes", 28, kDarkText, false);
    cards->cardPop = card.GetGameObject();
    card.GetGameObject()->SetActive(false);

    // Looks up the gold display by its layout name. It must already be under the canvas at this
    // point; if it is not found, the exchange page is still built but its goldTarget is left
    // unset.
    engine::Transform* goldLabel = canvas.GetGameObject()->GetTransform()->Find(std::string(MainLayout::kGold.name));
    BuildExchangePage(root, *page, goldLabel);
    root.GetGameObject()->SetActive(false);
    return *page;
}

}  // namespace

void AssembleScreenPages(SceneContext& context) {
    engine::Scene& scene = context.scene;
    // The managers do not depend on the canvas, so they are created before the check below and
    // exist even in a scene without one. In that case storePage and setting in the context are
    // left as they were.
    scene.CreateGameObject("ImageManager")->AddComponent<ImageManager>();
    scene.CreateGameObject("HpSliderManager")->AddComponent<HpSliderManager>();
    scene.CreateGameObject("ObjectManager")->AddComponent<ObjectManager>();
    RectTransform* canvas = context.canvas.Get();
    if (!canvas) return;
    context.storePage = &BuildStorePage(*canvas);
    context.setting = &BuildSettingPage(*canvas);
}

void AssembleAdaptation(SceneContext& context) {
    GameObject* cameraObject = context.camera.Get();
    // Without a camera nothing is built, neither the banner nor the two places, and
    // context.adaptation is left untouched.
    if (!cameraObject) return;
    engine::Scene& scene = context.scene;
    // The camera's places for the two reference shapes: the 1.76 one is the board's framing;
    // a taller screen sees less of the board's width, so its place stands further back on the
    // same line of sight, by the ratio of the two shapes.
    GameObject* near = scene.CreateGameObject("pos755");
    near->GetTransform()->SetPosition(BoardLayout::kCameraPosition);
    GameObject* far = scene.CreateGameObject("pos1124");
    const glm::vec3 back = BoardLayout::kCameraPosition - BoardLayout::kCameraTarget;
    // Scaling the vector from the target to the camera changes the distance but not the direction.
    // With a ratio of 1.2, for example, a camera 10 away from the target would be placed 12 away.
    far->GetTransform()->SetPosition(BoardLayout::kCameraTarget + back * (GameAdaptation::kAspectAt1124 / GameAdaptation::kAspectAt755));

    auto* shake = cameraObject->AddComponent<ShakeCamera>();
    shake->SetEnabled(false);
    auto* scroll = cameraObject->AddComponent<ScrollView3D>();
    scroll->cameraTrans = cameraObject;
    scroll->SetEnabled(false);  // its presses are not filtered: it would fight the forts' drags

    // The desktop's banner: a plain strip over the top 5 % once the banner is shown.
    GameObject* bannerRoot = scene.CreateGameObject("Banner");
    auto* bannerCanvas = bannerRoot->AddComponent<engine::Canvas>();
    bannerCanvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    bannerCanvas->screenMatchMode = engine::Canvas::ScreenMatchMode::MatchWidthOrHeight;
    bannerCanvas->matchWidthOrHeight = 0.0f;
    RectTransform& strip = RectTransform::Create("strip", bannerCanvas->GetRectTransform());
    // kBannerHeight serves here as the strip's lower edge, a fraction of the screen measured from
    // the bottom, and not as its thickness: a strip over the top 5 % needs 0.95.
    strip.SetAnchors({0.0f, GameAdaptation::kBannerHeight}, {1.0f, 1.0f});
    // With a size delta of zero the strip fills its anchors exactly, at any screen size.
    strip.SetSizeDelta({0.0f, 0.0f});
    // The strip is a raycast target, so taps on it do not reach what lies below.
    Picture(strip, nullptr, true).color = {0.16f, 0.16f, 0.18f, 1.0f};
    bannerRoot->SetActive(false);

    // Comes last because it refers to both camera places and the banner root, which must exist by
    // then. Its canvas field is filled only if the context has a canvas.
    auto* fit = cameraObject->AddComponent<GameAdaptation>();
    fit->pos755 = near;
    fit->pos1124 = far;
    if (engine::Transform* canvas = context.CanvasTransform()) fit->canvas = canvas->GetGameObject()->GetComponent<engine::Canvas>();
    fit->bannerStrip = bannerRoot;
    context.adaptation = fit;
}

}  // namespace bulwark
