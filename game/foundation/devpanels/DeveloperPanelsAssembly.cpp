/*
 * Builds the hidden opener and the two developer panels from engine UI objects; outside developer
 * builds both entry functions are empty. Small helpers make the captions, buttons, fields, layers
 * and confirmations, and clicks reach their component or object through a handle.
 * AssembleCheatOpener must run before AssembleDeveloperPanels, which finds the opener by its path
 * and gives it the cheat panel to show. Both panels are left hidden when built, and the test panel
 * is built first because a cheat panel button keeps a handle to it.
 */
#include "game/foundation/devpanels/DeveloperPanelsAssembly.h"

#include "game/foundation/utility/DeveloperBuild.h"

#if BULWARK_DEVELOPER
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/devpanels/Cheat.h"
#include "game/foundation/devpanels/CheatBtn.h"
#include "game/foundation/devpanels/DStest.h"
#include "game/foundation/devpanels/SaveWipe.h"
#include "game/foundation/devpanels/TestOnly.h"
#include "game/scenes/SceneContext.h"

#include <functional>
#include <string>
#endif

namespace bulwark {

#if BULWARK_DEVELOPER
namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDark{0.16f, 0.1f, 0.06f, 1.0f};
// Positions are measured from the panel's centre, so its edges lie at 330 to either side and 540
// above and below.
constexpr glm::vec2 kPanelSize{660.0f, 1080.0f};
// Leaves a gap of 24 between buttons 84 high and 32 between fields 76 high; taller rows need a
// larger step.
constexpr float kRowStep = 108.0f;

// The developer panels speak the team's language, English; they are not for players, so
// their captions are plain texts, not language-table keys.

using kit::Rect;

// Returns the label so that callers can go on to set outline or wrapping, or link it to an input
// field.
engine::Text& Caption(RectTransform& rect, const std::string& text, int size, const glm::vec4& color) {
    auto* label = rect.GetGameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Text takes no pointer hits, so a tap on a caption reaches the button or field behind it.
    label->raycastTarget = false;
    return *label;
}

// Makes a button as an image with a click listener and a caption child. The size is the caller's,
// and the sprite is stretched to it because its aspect is not kept.
void Face(RectTransform& parent, const std::string& name, const char* sprite, const std::string& caption, glm::vec2 size,
          glm::vec2 at, const engine::Object& owner, std::function<void()> action) {
    RectTransform& rect = Rect(parent, name, size, at);
    auto* face = rect.GetGameObject()->AddComponent<engine::Image>();
    face->sprite = sprite;
    face->preserveAspect = false;
    rect.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(&owner, std::move(action));
    RectTransform& label = Rect(rect, "Text", {0.0f, 0.0f}, {0.0f, 0.0f});
    // Fills the button whatever its size, which is why the label is created with a zero size.
    label.Stretch();
    Caption(label, caption, 28, kWhite).outline = true;
}

// The object's name matters on the cheat panel, where Cheat looks its fields up by name; the test
// panel stores the returned pointer instead.
engine::InputField& Field(RectTransform& parent, const std::string& name, const std::string& hint, glm::vec2 at,
                          engine::InputField::ContentType type) {
    RectTransform& rect = Rect(parent, name, {300.0f, 76.0f}, at);
    auto* back = rect.GetGameObject()->AddComponent<engine::Image>();
    back->color = {1.0f, 1.0f, 1.0f, 0.95f};
    back->cornerRadius = 12.0f;
    RectTransform& shown = Rect(rect, "Text", {280.0f, 70.0f}, {0.0f, 0.0f});
    engine::Text& text = Caption(shown, "", 30, kDark);
    RectTransform& placeholderRect = Rect(rect, "Placeholder", {280.0f, 70.0f}, {0.0f, 0.0f});
    engine::Text& placeholder = Caption(placeholderRect, hint, 26, {0.45f, 0.45f, 0.45f, 1.0f});
    // Added after both labels because it needs pointers to them: one shows the typed text, the
    // other the grey hint.
    auto* field = rect.GetGameObject()->AddComponent<engine::InputField>();
    field->textComponent = &text;
    field->placeholder = &placeholder;
    field->contentType = type;
    field->characterLimit = 24;
    return *field;
}

// A full-screen layer with the art kit's panel and a title; its rows go from the top down.
RectTransform& PanelLayer(engine::Scene& scene, engine::Transform* parent, const char* name, const std::string& title) {
    RectTransform& layer = RectTransform::Create(scene, name, parent);
    layer.Stretch();
    // Dims the game behind the panel and, covering the whole screen, takes the taps that miss the
    // panel's controls.
    layer.GetGameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
    RectTransform& panel = Rect(layer, "panel", kPanelSize, {0.0f, 0.0f});
    auto* picture = panel.GetGameObject()->AddComponent<engine::Image>();
    picture->sprite = "panel";
    picture->preserveAspect = false;
    // The picture is only a backdrop; a tap on it falls through to the dimming layer.
    picture->raycastTarget = false;
    // The title and the rows are children of the layer, not of the picture. Cheat sits on the
    // layer and searches from there, so fields moved under the picture would no longer be found by
    // their plain names.
    RectTransform& heading = Rect(layer, "title", {560.0f, 80.0f}, {0.0f, 0.5f * kPanelSize.y - 70.0f});
    Caption(heading, title, 42, kDark);
    return layer;
}

// Height of a row's centre above the panel's centre. Row 0 lies at 540 - 170 = 370, row 1 at 262
// and row 7 at -386, still above the bottom edge at -540.
float RowY(int row) { return 0.5f * kPanelSize.y - 170.0f - kRowStep * static_cast<float>(row); }

// A question over the panel, answered "Wipe" (true) or "Cancel" (false).
GameObject* Confirmation(RectTransform& layer, const std::string& question, const engine::Object& owner,
                         std::function<void(bool)> answer) {
    RectTransform& ask = Rect(layer, "confirm", {0.0f, 0.0f}, {0.0f, 0.0f});
    ask.Stretch();
    // Stretched over the layer, this second dimming image keeps taps off the rows below while the
    // question is open.
    ask.GetGameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.7f};
    RectTransform& box = Rect(ask, "panel", {600.0f, 360.0f}, {0.0f, 0.0f});
    auto* picture = box.GetGameObject()->AddComponent<engine::Image>();
    picture->sprite = "panel";
    picture->preserveAspect = false;
    RectTransform& text = Rect(ask, "question", {520.0f, 160.0f}, {0.0f, 60.0f});
    Caption(text, question, 32, kDark).horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    // Each button keeps its own copy of the answer function, as both listeners outlive this call.
    Face(ask, "wipeBtn", "btnRed", "Wipe", {220.0f, 90.0f}, {-130.0f, -100.0f}, owner, [answer] { answer(true); });
    Face(ask, "cancelBtn", "btnGray", "Cancel", {220.0f, 90.0f}, {130.0f, -100.0f}, owner, [answer] { answer(false); });
    // Starts hidden; the caller stores the returned object as the component's confirm handle and
    // shows it from there.
    ask.GetGameObject()->SetActive(false);
    return ask.GetGameObject();
}

// Wraps a method without parameters as a click action. The lambda holds a handle, not the raw
// pointer, so a click after the component is gone does nothing. T is deduced from both arguments,
// so the method must be declared in the component's own class, not inherited from a base.
template <class T>
std::function<void()> Call(T* component, void (T::*method)()) {
    return [handle = engine::Handle<T>(component), method] {
        if (T* c = handle.Get()) (c->*method)();
    };
}

void RegisterNotice(engine::Templates& templates) {
    // Assembly can run more than once against the same engine templates, so a name that is already
    // there is left alone.
    if (templates.Has("Panel")) return;
    // Only describes how to build the notice; nothing appears until the template is instantiated.
    templates.Register("Panel", [](engine::Scene& scene) {
        RectTransform& root = RectTransform::Create(scene, "Panel", nullptr);
        root.SetSizeDelta({560.0f, 150.0f});
        root.SetAnchoredPosition({0.0f, 380.0f});
        auto* back = root.GetGameObject()->AddComponent<engine::Image>();
        back->sprite = "panel";
        back->preserveAspect = false;
        RectTransform& text = Rect(root, "Text", {520.0f, 120.0f}, {0.0f, 0.0f});
        Caption(text, "Developer panel: the saved game was changed", 28, kDark).horizontalOverflow =
            engine::Text::HorizontalOverflow::Wrap;
        // A tap anywhere on the notice puts it away.
        auto* button = root.GetGameObject()->AddComponent<engine::Button>();
        // The notice destroys itself through a handle, so a further click finds nothing to
        // destroy.
        engine::Handle<GameObject> self(root.GetGameObject());
        button->onClick.AddListener(root.GetGameObject(), [self] {
            if (GameObject* go = self.Get()) engine::Engine::Current()->Destroy(go);
        });
        return root.GetGameObject();
    });
}

}  // namespace
#endif

// The parameter is marked maybe_unused because the whole body drops out of builds that are not for
// developers.
void AssembleCheatOpener([[maybe_unused]] SceneContext& context) {
#if BULWARK_DEVELOPER
    engine::Transform* canvas = context.CanvasTransform();
    if (!canvas) return;
    // AssembleDeveloperPanels looks this object up as "Canvas/CheatBtn", so the name must stay the
    // same in both places.
    RectTransform& holder = RectTransform::Create(context.scene, "CheatBtn", canvas);
    holder.Stretch();
    auto* opener = holder.GetGameObject()->AddComponent<CheatBtn>();
    // Three invisible points in the band of sky under the top bar.
    void (CheatBtn::*const taps[])() = {&CheatBtn::OnPoint1, &CheatBtn::OnPoint2, &CheatBtn::OnPoint3};
    // Point i gets tap method i, so point1 counts into the first number of the code. The points
    // stand at x = -240, 0 and 240, and being 96 wide they leave 144 between neighbours, which
    // keeps one tap from counting twice.
    for (int i = 0; i < 3; ++i) {
        RectTransform& point = Rect(holder, "point" + std::to_string(i + 1), {96.0f, 96.0f},
                                    {-240.0f + 240.0f * static_cast<float>(i), 0.0f});
        // Anchors the point to the middle of the canvas's top edge, so it keeps its distance from
        // the top on screens of different heights.
        point.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        // Set again because the position is relative to the anchors that have just changed; -290
        // now means 290 below the top edge.
        point.SetAnchoredPosition({-240.0f + 240.0f * static_cast<float>(i), -290.0f});
        // Fully transparent, yet the image is still there to receive the button's taps.
        point.GetGameObject()->AddComponent<engine::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};
        point.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(opener, Call(opener, taps[i]));
    }
#endif
}

void AssembleDeveloperPanels([[maybe_unused]] SceneContext& context) {
#if BULWARK_DEVELOPER
    engine::Scene& scene = context.scene;
    engine::Transform* canvas = context.CanvasTransform();
    if (!canvas) return;
    // Must come before the Instantiate at the end of this function, which asks for this template
    // by name.
    RegisterNotice(engine::Engine::Current()->GetTemplates());
    using Type = engine::InputField::ContentType;

    // The test panel first: the cheat panel opens it.
    RectTransform& testLayer = PanelLayer(scene, canvas, "TestOnly", "Test panel");
    auto* test = testLayer.GetGameObject()->AddComponent<TestOnly>();
    // Columns of the rows that pair a field with a button. The field, 300 wide, spans -300 to 0
    // and the button, 260 wide, spans 30 to 290, both within the panel's half width of 330.
    const float left = -150.0f;
    const float right = 160.0f;
    test->if_gold = &Field(testLayer, "if_gold", "gold", {left, RowY(0)}, Type::Standard);
    Face(testLayer, "goldBtn", "btnGreen", "Add gold", {260.0f, 84.0f}, {right, RowY(0)}, *test, Call(test, &TestOnly::InputGetGold));
    test->if_diamond = &Field(testLayer, "if_diamond", "diamonds", {left, RowY(1)}, Type::Standard);
    Face(testLayer, "diamondBtn", "btnGreen", "Add diamonds", {260.0f, 84.0f}, {right, RowY(1)}, *test,
         Call(test, &TestOnly::InputGetDiamond));
    test->if_level = &Field(testLayer, "if_level", "league", {left, RowY(2)}, Type::Standard);
    Face(testLayer, "levelBtn", "btnBlue", "Set league", {260.0f, 84.0f}, {right, RowY(2)}, *test, Call(test, &TestOnly::InputLevel));
    // For the buttons whose method takes an argument, which Call cannot wrap; their lambdas make
    // the same null test.
    engine::Handle<TestOnly> testHandle(test);
    Face(testLayer, "gold10000", "btnYellow", "+10,000 gold", {280.0f, 84.0f}, {-150.0f, RowY(3)}, *test, [testHandle] {
        if (TestOnly* t = testHandle.Get()) t->GetGold(10000);
    });
    Face(testLayer, "diamond100", "btnYellow", "+100 diamonds", {280.0f, 84.0f}, {150.0f, RowY(3)}, *test, [testHandle] {
        if (TestOnly* t = testHandle.Get()) t->GetDiamond(100);
    });
    Face(testLayer, "doubleGold", "btnYellow", "Double gold", {280.0f, 84.0f}, {-150.0f, RowY(4)}, *test, [testHandle] {
        if (TestOnly* t = testHandle.Get()) t->GetDiamond();
    });
    Face(testLayer, "openPop", "btnBlue", "Test pop", {280.0f, 84.0f}, {150.0f, RowY(4)}, *test, Call(test, &TestOnly::Open));
    Face(testLayer, "clearAll", "btnRed", "Clear all", {280.0f, 84.0f}, {-150.0f, RowY(5)}, *test, Call(test, &TestOnly::ClearAll));
    Face(testLayer, "closeBtn", "btnGray", "Close", {280.0f, 84.0f}, {150.0f, RowY(5)}, *test, Call(test, &TestOnly::Close));
    // Shares the layer with TestOnly and has its own handle through Call.
    auto* crates = testLayer.GetGameObject()->AddComponent<DStest>();
    Face(testLayer, "dropCrates", "btnPurple", "Drop 4 forts", {280.0f, 84.0f}, {-150.0f, RowY(6)}, *crates,
         Call(crates, &DStest::TestBtnClick));
    Face(testLayer, "flatBoard", "btnBlue", "Flat board", {280.0f, 84.0f}, {150.0f, RowY(6)}, *test,
         Call(test, &TestOnly::OpenFlatBoard));
    // The pop the panel can show: a plain card that a tap puts away.
    RectTransform& pop = Rect(testLayer, "pop", {420.0f, 200.0f}, {0.0f, RowY(7)});
    auto* popFace = pop.GetGameObject()->AddComponent<engine::Image>();
    popFace->sprite = "btnPurple";
    popFace->preserveAspect = false;
    // Captured by the pop's own listener, which hides the card instead of destroying it, so it can
    // be shown again.
    engine::Handle<GameObject> popHandle(pop.GetGameObject());
    pop.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener(pop.GetGameObject(), [popHandle] {
        if (GameObject* p = popHandle.Get()) p->SetActive(false);
    });
    RectTransform& popText = Rect(pop, "Text", {400.0f, 180.0f}, {0.0f, 0.0f});
    Caption(popText, "Test pop (tap to close)", 30, kWhite);
    // Hidden until wanted; the component receives the object on the next line.
    pop.GetGameObject()->SetActive(false);
    test->pop = pop.GetGameObject();
    // Created after the rows, so the question draws over them when it is shown.
    test->confirm = Confirmation(testLayer, "Wipe the whole save and start again?", *test, [testHandle](bool wipe) {
        if (TestOnly* t = testHandle.Get()) t->ConfirmClear(wipe);
    });
    testLayer.GetGameObject()->SetActive(false);
    // Taken here so that the cheat panel's "Test panel" button can show this layer later.
    engine::Handle<GameObject> testObject(testLayer.GetGameObject());

    // The cheat panel, opened by the hidden code.
    RectTransform& cheatLayer = PanelLayer(scene, canvas, "Cheat", "Cheats");
    auto* cheat = cheatLayer.GetGameObject()->AddComponent<Cheat>();
    // "star", "rand" and "Gold" are the exact names, capitals included, that Cheat passes to
    // FieldText. A renamed field would read as empty and its button would do nothing.
    Field(cheatLayer, "star", "diamonds", {left, RowY(0)}, Type::Standard);
    Face(cheatLayer, "starBtn", "btnGreen", "Add diamonds", {260.0f, 84.0f}, {right, RowY(0)}, *cheat, Call(cheat, &Cheat::GetStar));
    Field(cheatLayer, "rand", "league", {left, RowY(1)}, Type::Standard);
    Face(cheatLayer, "randBtn", "btnBlue", "Set league", {260.0f, 84.0f}, {right, RowY(1)}, *cheat, Call(cheat, &Cheat::ChooseLevel));
    Field(cheatLayer, "Gold", "gold", {left, RowY(2)}, Type::Standard);
    Face(cheatLayer, "goldBtn", "btnGreen", "Add gold", {260.0f, 84.0f}, {right, RowY(2)}, *cheat, Call(cheat, &Cheat::GetGold));
    Face(cheatLayer, "unlockShop", "btnYellow", "All fort levels", {280.0f, 84.0f}, {-150.0f, RowY(3)}, *cheat,
         Call(cheat, &Cheat::UnlockShop));
    Face(cheatLayer, "unlockChallenge", "btnYellow", "All challenges", {280.0f, 84.0f}, {150.0f, RowY(3)}, *cheat,
         Call(cheat, &Cheat::UnlockChallenge));
    Face(cheatLayer, "guoqing", "btnYellow", "Holiday event", {280.0f, 84.0f}, {-150.0f, RowY(4)}, *cheat,
         Call(cheat, &Cheat::ShowGuoqing));
    Face(cheatLayer, "cross", "btnYellow", "Cross promo", {280.0f, 84.0f}, {150.0f, RowY(4)}, *cheat, Call(cheat, &Cheat::Cross));
    // Shows the test layer without hiding the cheat panel, which is still there once the test
    // panel is closed.
    Face(cheatLayer, "testOnly", "btnBlue", "Test panel", {280.0f, 84.0f}, {-150.0f, RowY(5)}, *cheat, [testObject] {
        if (GameObject* t = testObject.Get()) t->SetActive(true);
    });
    Face(cheatLayer, "resetGame", "btnRed", "Reset game", {280.0f, 84.0f}, {150.0f, RowY(5)}, *cheat, Call(cheat, &Cheat::ResetGame));
    Face(cheatLayer, "backBtn", "btnGray", "Back", {280.0f, 84.0f}, {0.0f, RowY(6)}, *cheat, Call(cheat, &Cheat::OnBackBtn));
    engine::Handle<Cheat> cheatHandle(cheat);
    // The wipe runs only when this callback hands true to ConfirmReset; the "Reset game" button
    // merely shows the question.
    cheat->confirm = Confirmation(cheatLayer, "Wipe the whole save and start again?", *cheat, [cheatHandle](bool wipe) {
        if (Cheat* c = cheatHandle.Get()) c->ConfirmReset(wipe);
    });
    // Left hidden; the opener shows it when the tap counts match.
    cheatLayer.GetGameObject()->SetActive(false);
    // The test panel draws over the cheat panel that opens it.
    testLayer.GetTransform()->SetAsLastSibling();

    // Links the opener to the panel. Without this the opener's handle stays empty, and a correct
    // code would end its watch without showing anything.
    if (GameObject* openerObject = engine::Engine::Current()->Find("Canvas/CheatBtn"))
        if (auto* opener = openerObject->GetComponent<CheatBtn>()) opener->cheat = cheatLayer.GetGameObject();

    // Comes last, so the notice is added to the canvas after both panels.
    if (TakeWipeNotice()) engine::Engine::Current()->GetTemplates().Instantiate("Panel", canvas);
#endif
}

}  // namespace bulwark
