/*
 * Works the UI controls as a player would, with taps, drags, typing and key presses, and checks
 * their values, the calls their listeners get and what they show. Widgets are built under the
 * fixture's root canvas, and listeners append to local lists so that the order of calls can be
 * compared. Input goes in by two ways: driver.Tap plays a whole tap and its effect can be read at
 * once, while raw input sent to events needs a frame before the result is read.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Slider;
using ControlsTest = uitest::UiTest;
using Strings = std::vector<std::string>;

TEST_F(ControlsTest, ButtonListenersCanBeRemovedByIdOwnerOrAllEvenWhileRunning) {
    auto& rt = Panel("Buy", Root(), {0, 0}, {200, 100});
    auto* button = rt.GetGameObject()->AddComponent<Button>();
    Strings heard;
    // The id is kept because it is the only way to remove this one listener later.
    const auto first = button->onClick.AddListener([&] { heard.push_back("first"); });
    auto* owner = scene().CreateGameObject("Owner")->AddComponent<testutil::Recorder>();
    // Passing a component ties the listener to it: once the owner is destroyed the listener stops
    // running without being removed by hand.
    button->onClick.AddListener(owner, [&] { heard.push_back("owned"); });
    // Declared ahead and captured by reference, because the id is known only when AddListener
    // returns, and the listener needs it later, while the click runs.
    engine::ListenerId self;
    self = button->onClick.AddListener([&] {
        heard.push_back("once");
        button->onClick.RemoveListener(self);  // removes itself while the click runs
        button->onClick.AddListener([&] { heard.push_back("added"); });  // waits for the next click
    });

    ASSERT_TRUE(driver.Tap("Buy"));
    // Listeners run in the order they were added. "added" is missing because it joined the list
    // during this very click.
    EXPECT_EQ(heard, (Strings{"first", "owned", "once"}));
    heard.clear();
    EXPECT_TRUE(button->onClick.RemoveListener(first));
    // The second removal with the same id finds nothing and reports false.
    EXPECT_FALSE(button->onClick.RemoveListener(first));
    engine.Destroy(owner->GetGameObject());
    // Lets the destruction of the owner take place before the next click.
    Frames(1);
    ASSERT_TRUE(driver.Tap("Buy"));
    EXPECT_EQ(heard, (Strings{"added"}));  // the owner is gone: its listener no longer runs
    // Only "added" is left: "first" was removed by id, "once" removed itself, and the owned one
    // went with its owner.
    EXPECT_EQ(button->onClick.GetListenerCount(), 1u);

    // Not interactable: the press is taken (it does not reach below) but nothing clicks.
    heard.clear();
    button->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(rt.GetGameObject()->GetComponent<Image>()->tint, button->colors.disabledColor);
    // Tap still succeeds, because the press lands on the button; only the click is withheld.
    ASSERT_TRUE(driver.Tap("Buy"));
    EXPECT_TRUE(heard.empty());
    // Made interactable again first, so that the silence below can only come from the empty
    // listener list.
    button->SetInteractable(true);
    button->onClick.RemoveAllListeners();
    ASSERT_TRUE(driver.Tap("Buy"));
    EXPECT_TRUE(heard.empty());

    // A listener that destroys its own button (a pop closing itself) is safe.
    int clicks = 0;
    // The button goes away while its own listener runs. After the tap the pointer must not be
    // used, so the check looks the object up by name.
    button->onClick.AddListener([&] {
        ++clicks;
        engine.Destroy(button->GetGameObject());
    });
    ASSERT_TRUE(driver.Tap("Buy"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(driver.Find("Buy"), nullptr);
}

TEST_F(ControlsTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    auto* group = scene().CreateGameObject("Group")->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    Strings heard;
    for (int i = 0; i < 3; ++i) {
        // Steps of 200 with a height of 150 keep the tabs apart, so a tap hits just one of them.
        auto& rt = Panel("Tab" + std::to_string(i), Root(), {0, 200.0f * i}, {150, 150});
        auto& check = Panel("Check", rt, {0, 0}, {50, 50});
        auto* t = rt.GetGameObject()->AddComponent<engine::Toggle>();
        t->graphic = check.GetGameObject()->GetComponent<Image>();
        t->SetGroup(group);
        // The index is captured by value because the listener outlives the loop variable.
        t->onValueChanged.AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    ASSERT_TRUE(driver.Tap("Tab2"));
    // SetIsOn from code notifies like a tap does. When the group switches over, the old toggle
    // reports off before the new one reports on.
    EXPECT_EQ(heard, (Strings{"0+", "0-", "2+"}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // The check mark is hidden by taking its tint alpha to 0; the object itself stays in place.
    EXPECT_EQ(driver.Find("Canvas/Tab0/Check")->GetComponent<Image>()->tint.a, 0.0f);
    EXPECT_EQ(driver.Find("Canvas/Tab2/Check")->GetComponent<Image>()->tint.a, 1.0f);
    ASSERT_TRUE(driver.Tap("Tab2"));  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    // Until now the group refused to let its last toggle go off; with this flag the same tap turns
    // it off and leaves none on.
    group->allowSwitchOff = true;
    ASSERT_TRUE(driver.Tap("Tab2"));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderClampsRoundsStretchesItsFillAndFollowsTheFinger) {
    auto& rt = Panel("Slider", Root(), {0, 0}, {400, 40});  // the background takes the presses
    auto& area = Rect("Fill Area", rt, {0, 0}, {0, 0});
    // The area now covers the whole 400 wide slider, which the expected fill widths and the
    // pointer positions below are based on.
    area.Stretch();
    auto& fill = Panel("Fill", area, {0, 0}, {0, 0});
    // With no size of its own the fill is exactly as wide as the value's share of the area.
    fill.SetSizeDelta({0, 0});
    auto* slider = rt.GetGameObject()->AddComponent<Slider>();
    slider->fillRect = &fill;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // Covers values inside, above and below the range, and rounding to whole numbers. For {0, 10,
    // true, 3.6} the value becomes 4, its share 0.4 and the fill 160 wide.
    struct Case {
        float min, max;
        bool whole;
        float set;
        float expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 7.0f, 1.0f},   {0, 1, false, -3.0f, 0.0f},
        {0, 10, true, 3.4f, 3.0f},   {0, 10, true, 3.6f, 4.0f},   {5, 9, true, 1.0f, 5.0f},
        {0, 100, false, 50.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        // Range and rounding are set before the value, since the slider keeps its state from one
        // case to the next and clamps by the current range.
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.expected);
        const float n = (c.expected - c.min) / (c.max - c.min);
        EXPECT_NEAR(fill.GetRect().width, 400.0f * n, 1e-3f);
    }
    heard.clear();
    // Relies on the last case having left 50 in a range of 0 to 100; a new last row would turn
    // this into a change.
    slider->SetValue(50.0f);  // unchanged: nobody hears it
    slider->SetValueWithoutNotify(10.0f);
    EXPECT_TRUE(heard.empty());
    // Shrinking the range clamps the value again, and that is a change.
    slider->SetMaxValue(5.0f);
    EXPECT_EQ(heard, (std::vector<float>{5.0f}));

    // Pressing and dragging set the value from the finger's place along the fill area.
    slider->SetMaxValue(100.0f);
    // Local x runs from -200 to 200 across the area, so -100 is (-100 + 200) / 400 = 0.25 of the
    // range, or 25.
    events->PointerDown(area.LocalToScreenPoint({-100, 0}));  // a quarter along
    Frames(1);
    EXPECT_NEAR(slider->GetValue(), 25.0f, 0.5f);
    // At x = 300 the finger is outside the area, yet the drag goes on and the value stops at the
    // maximum.
    events->PointerMove(area.LocalToScreenPoint({300, 0}));  // past the end
    Frames(1);
    EXPECT_FLOAT_EQ(slider->GetValue(), 100.0f);
    events->PointerUp(area.LocalToScreenPoint({300, 0}));
    Frames(1);
    // The tap still lands on the slider but must not move the value away from 100.
    slider->SetInteractable(false);
    ASSERT_TRUE(driver.Tap("Slider"));
    EXPECT_FLOAT_EQ(slider->GetValue(), 100.0f);
}

TEST_F(ControlsTest, CopiesOfControlsPointIntoTheirOwnChildren) {
    auto& bar = Rect("HpSlider", Root(), {0, 0}, {200, 20});
    auto& fill = Panel("Fill", bar, {0, 0}, {0, 0});
    auto* slider = bar.GetGameObject()->AddComponent<Slider>();
    slider->fillRect = &fill;
    bar.GetGameObject()->SetActive(false);  // a template, never woken
    // The copied slider must refer to the copy's own Fill, not to the template's; otherwise every
    // copy would move the same bar.
    GameObject* copy = engine.Instantiate(bar.GetGameObject(), Root().GetTransform());
    copy->SetActive(true);
    auto* copied = copy->GetComponent<Slider>();
    ASSERT_NE(copied->fillRect.Get(), nullptr);
    EXPECT_EQ(copied->fillRect->GetGameObject()->GetTransform()->GetParent(), copy->GetTransform());
    copied->SetValue(0.5f);
    // Fill sits directly under the 200 wide bar, so a value of 0.5 makes it 100.
    EXPECT_NEAR(copied->fillRect->GetRect().width, 100.0f, 1e-3f);
    EXPECT_NEAR(fill.GetRect().width, 0.0f, 1e-3f);  // the template's own fill is untouched
}

TEST_F(ControlsTest, DropdownRaisesChangesOnlyWhenTheValueDiffersAndPicksFromItsList) {
    auto& rt = Panel("Language", Root(), {0, 300}, {300, 60});
    auto& caption = Rect("Label", rt, {0, 0}, {280, 60});
    auto* dropdown = rt.GetGameObject()->AddComponent<engine::Dropdown>();
    dropdown->captionText = caption.GetGameObject()->AddComponent<engine::Text>();
    dropdown->AddOptions({"English", "简体中文", "繁體中文"});
    std::vector<int> heard;
    dropdown->onValueChanged.AddListener([&](int v) { heard.push_back(v); });

    // 0 is the value it already has, so this is not a change.
    dropdown->SetValue(0);
    EXPECT_TRUE(heard.empty());
    dropdown->SetValue(2);
    dropdown->SetValue(2);
    dropdown->SetValue(9);  // clamped to the last option: no change
    EXPECT_EQ(heard, (std::vector<int>{2}));
    // The caption follows the value: the option at index 2.
    EXPECT_EQ(dropdown->captionText->text, "繁體中文");
    // Back to 0 without a call, so that picking row 1 from the list below is a real change.
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(heard.size(), 1u);

    // A click opens the list above everything; tapping a row picks it and closes the list.
    ASSERT_TRUE(driver.Tap("Language"));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The row's name carries the option's index and text, so changing an option breaks this path.
    GameObject* row = driver.Find("Canvas/Language/Dropdown List/Item 1: 简体中文");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponentInChildren<engine::Text>()->text, "简体中文");
    ASSERT_TRUE(driver.Tap("Canvas/Language/Dropdown List/Item 1: 简体中文"));
    EXPECT_EQ(heard, (std::vector<int>{2, 1}));
    // The list counts as closed right after the tap, but its objects are gone only after the next
    // frame.
    EXPECT_FALSE(dropdown->IsExpanded());
    Frames(1);
    EXPECT_EQ(driver.Find("Canvas/Language/Dropdown List"), nullptr);

    // A tap beside the open list only closes it, and reaches nothing below.
    auto& below = Panel("Below", Root(), {0, -400}, {200, 100});
    // Records the pointer events that reach this panel in the fixture's log, which the last check
    // searches for a press.
    Log(below);
    ASSERT_TRUE(driver.Tap("Language"));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The tap succeeds because something takes the press, but that is not the panel underneath.
    ASSERT_TRUE(driver.Tap("Below"));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Below.Down"), 0);
}

TEST_F(ControlsTest, InputFieldTypesMovesTheCaretPastesAndKeepsItsLimit) {
    auto& rt = Panel("Code", Root(), {0, 0}, {400, 60});
    auto& shown = Rect("Text", rt, {0, 0}, {380, 60});
    shown.GetGameObject()->AddComponent<engine::Text>();
    auto& hint = Rect("Placeholder", rt, {0, 0}, {380, 60});
    auto* placeholder = hint.GetGameObject()->AddComponent<engine::Text>();
    auto* field = rt.GetGameObject()->AddComponent<engine::InputField>();
    field->placeholder = placeholder;
    field->characterLimit = 8;
    Strings changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    // Holds a line break and more characters than the field has room for, so a single paste
    // exercises both rules.
    std::string clipboard = "XY\nZ-1234567";
    // Replaces the source of pasted text, so the test does not depend on the system clipboard.
    events->SetClipboardReader([&] { return clipboard; });

    events->TextInput("ignored");  // not focused yet
    Frames(1);
    EXPECT_EQ(field->GetText(), "");
    ASSERT_TRUE(driver.Tap("Code"));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(events->GetSelected(), rt.GetGameObject());
    events->TextInput("ab");
    events->TextInput("礼");
    // The caret counts characters, not bytes: from 3 it steps over 礼 and b to 1, so the dash lands
    // behind a and leaves the caret at 2.
    events->KeyDown(engine::Key::Left);
    events->KeyDown(engine::Key::Left);
    events->TextInput("-");
    Frames(1);
    EXPECT_EQ(field->GetText(), "a-b礼");
    EXPECT_EQ(field->GetCaretPosition(), 2);
    glm::vec2 caretTop;
    float caretHeight = 0.0f;
    ASSERT_TRUE(field->GetCaretLocalRect(caretTop, caretHeight));
    // The text box is 380 by 60, which puts its left edge at -190 and its top at 30; the caret
    // stands 15.4 to the right of that edge.
    EXPECT_NEAR(caretTop.x, -190.0f + 2 * 0.55f * 14, 1e-3f);  // two narrow characters in
    EXPECT_NEAR(caretTop.y, 30.0f, 1e-3f);
    EXPECT_NEAR(caretHeight, 14 * 1.25f, 1e-3f);
    EXPECT_EQ(shown.GetGameObject()->GetComponent<engine::Text>()->text, "a-b礼");
    EXPECT_FALSE(placeholder->IsEnabled());
    // Removes the dash before the caret and leaves 3 characters. End goes behind them, and of the
    // pasted "XYZ-1234567" only the first 5 still fit the limit of 8.
    events->KeyDown(engine::Key::Backspace);
    events->KeyDown(engine::Key::End);
    events->KeyDown(engine::Key::V, {false, true, false});  // paste: line breaks dropped, cut at the limit
    Frames(1);
    EXPECT_EQ(field->GetText(), "ab礼XYZ-1");
    EXPECT_EQ(field->GetCaretPosition(), 8);
    // One call for each edit that changed the text. Moving the caret and typing without focus
    // raise none.
    EXPECT_EQ(changes, (Strings{"ab", "ab礼", "a-b礼", "ab礼", "ab礼XYZ-1"}));

    // Escape ends editing with the text from before; a tap elsewhere ends it as it is.
    events->KeyDown(engine::Key::Escape);
    Frames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "");
    // The end of editing is reported on Escape as well, with the restored text, here the empty one
    // from before the focus.
    EXPECT_EQ(ends, (Strings{""}));
    EXPECT_TRUE(placeholder->IsEnabled());
    ASSERT_TRUE(driver.Tap("Code"));
    events->TextInput("gift");
    Frames(1);
    TapAt({5, 5});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (Strings{"", "gift"}));

    // Content types filter what goes in, typed or set from code.
    struct Case {
        engine::InputField::ContentType type;
        const char* typed;
        const char* expected;
    };
    // A minus sign is kept only at the front and a decimal point only once. In the Standard row
    // the tab is dropped and the space stays.
    const Case cases[] = {
        {engine::InputField::ContentType::IntegerNumber, "-12-3.4a5", "-12345"},
        {engine::InputField::ContentType::DecimalNumber, "1.2.3-", "1.23"},
        {engine::InputField::ContentType::Alphanumeric, "a1 b2_礼", "a1b2"},
        {engine::InputField::ContentType::Pin, "12ab34", "1234"},
        {engine::InputField::ContentType::Standard, "a b\tc", "a bc"},
    };
    // Zero does not keep text out: the cases below still accept input, and the earlier limit of 8
    // no longer applies.
    field->characterLimit = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->contentType = c.type;
        // Clears what the previous case left, so that the typed text stands alone.
        field->SetText("");
        ASSERT_TRUE(driver.Tap("Code"));
        events->TextInput(c.typed);
        Frames(1);
        EXPECT_EQ(field->GetText(), c.expected);
        field->SetText(c.typed);
        EXPECT_EQ(field->GetText(), c.expected);
        // Ends editing, so the tap in the next pass focuses the field anew with that case's
        // content type.
        events->KeyDown(engine::Key::Enter);
        Frames(1);
        EXPECT_FALSE(field->IsFocused());
    }
    field->contentType = engine::InputField::ContentType::Password;
    field->SetText("abc");
    EXPECT_EQ(field->GetDisplayText(), "***");
}

TEST_F(ControlsTest, CanvasGroupFadesBlocksAndDisablesItsSubtree) {
    auto& pop = Panel("Pop", Root(), {0, 0}, {400, 400});
    auto& ok = Panel("Ok", pop, {0, 0}, {200, 100});
    auto* button = ok.GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ok.GetGameObject()->GetComponent<Image>()->color = {1, 1, 1, 0.8f};
    auto* group = pop.GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    // Builds the draw list anew on each call, so it reflects the group's settings at that moment.
    // The -1 for a name that is not drawn cannot be mistaken for an alpha.
    auto alphaOf = [&](const char* name) {
        for (const auto& item : engine.Get<engine::UiSystem>().BuildDrawList())
            if (item.graphic->GetGameObject()->GetName() == name) return item.color.a;
        return -1.0f;
    };
    // The group's alpha multiplies the graphic's own: 0.8 * 0.5 = 0.4. Pop has full alpha, so it
    // shows 0.5.
    EXPECT_FLOAT_EQ(alphaOf("Ok"), 0.4f);
    EXPECT_FLOAT_EQ(alphaOf("Pop"), 0.5f);

    // Disables the button through its parent; the button's own interactable setting is not
    // touched.
    group->interactable = false;
    ASSERT_TRUE(driver.Tap("Ok"));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->GetSelectionState(), engine::Selectable::SelectionState::Disabled);
    EXPECT_EQ(ok.GetGameObject()->GetComponent<Image>()->tint, button->colors.disabledColor);

    group->interactable = true;
    group->blocksRaycasts = false;  // fading out: taps go to what lies below
    auto& below = Panel("Below", Root(), {0, 0}, {600, 600});
    // As the newest child it would lie on top of Pop. Moved to the front of the order it is drawn
    // behind, so it gets taps only while the group lets them through.
    below.GetTransform()->SetAsFirstSibling();
    Log(below);
    ASSERT_TRUE(driver.Tap("Ok"));
    EXPECT_EQ(clicks, 0);
    // The panel behind gets the complete run of pointer events, not just the press.
    EXPECT_EQ(TakeLog(), (Strings{"Below.Enter", "Below.Down", "Below.Up", "Below.Click", "Below.Exit"}));
    group->blocksRaycasts = true;
    ASSERT_TRUE(driver.Tap("Ok"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, KeysAreSeenByUpdateTheFrameTheyGoDownAndHeldUntilUp) {
    auto* reader = scene().CreateGameObject("Cheat")->AddComponent<testutil::Recorder>();
    Strings seen;
    // Polls the keys from inside Update, because the point is what game code sees there in each
    // frame.
    reader->onUpdate = [&] {
        if (events->WasKeyPressedThisFrame(engine::Key::D)) seen.push_back("pressed");
        if (events->IsKeyHeld(engine::Key::D)) seen.push_back("held");
    };
    // A frame without any key adds nothing to the list, so the entries below come from D alone.
    Frames(1);
    events->KeyDown(engine::Key::D);
    // The first of these frames sees both the press and the hold, the second only the hold. In the
    // frame after KeyUp neither holds, which leaves three entries.
    Frames(2);
    events->KeyUp(engine::Key::D);
    Frames(1);
    EXPECT_EQ(seen, (Strings{"pressed", "held", "held"}));
}
