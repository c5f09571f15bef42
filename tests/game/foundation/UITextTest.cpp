/*
 * Tests labels that look up their text by key in a language table and write it to the Text
 * component on their own object. SetKey, SetText and SetFormat store what to show and render it at
 * once, and SetLanguage makes the active labels render again. Keys and format values are kept
 * between renders, so a language change needs no new call from the label's owner.
 */
#include "game/foundation/UIText.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/foundation/LanguageManager.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace bulwark;

namespace {

class UITextTest : public uitest::UiTest {
protected:
    UITextTest() {
        // The spaces inside "Head " and " tail" matter: the parts are joined without a separator,
        // so they alone produce the gaps in "Head Title tail".
        engine.GetResources().AddText("DataConfig/LanguageData", R"(<LanguageDatas>
  <LanguageData Key="Title" Chinese="标题" English="Title" TrChinese="標題"/>
  <LanguageData Key="Head" Chinese="头" English="Head " TrChinese="頭"/>
  <LanguageData Key="Tail" Chinese="尾" English=" tail" TrChinese="尾"/>
  <LanguageData Key="Level" Chinese="第{0}关" English="Level {0}" TrChinese="第{0}關"/>
  <LanguageData Key="Broken" Chinese="{1}" English="{0} of {1}" TrChinese="{1}"/>
</LanguageDatas>)");
        // The first test relies on this value, as it expects the Chinese title before any call to
        // SetLanguage.
        engine.Get<engine::Application>().systemLanguage = engine::SystemLanguage::ChineseSimplified;
    }
    UIText* Label(const char* name, const char* key) {
        auto& rt = Rect(name, Root(), {0, 0}, {300, 60});
        // Text is added before UIText so that there is a component to write to when SetKey
        // renders.
        rt.GetGameObject()->AddComponent<engine::Text>();
        auto* t = rt.GetGameObject()->AddComponent<UIText>();
        t->SetKey(key);
        return t;
    }
};

}  // namespace

TEST_F(UITextTest, ALanguageChangeRendersEveryActiveTextAndInactiveOnesCatchUp) {
    UIText* shown = Label("Shown", "Title");
    UIText* hidden = Label("Hidden", "Title");
    hidden->GetGameObject()->SetActive(false);
    EXPECT_EQ(shown->GetText(), "标题");
    LanguageManager::SetLanguage(LanguageType::English);
    EXPECT_EQ(shown->GetText(), "Title");
    EXPECT_EQ(hidden->GetText(), "标题");
    hidden->GetGameObject()->SetActive(true);
    EXPECT_EQ(hidden->GetText(), "Title");
    LanguageManager::SetLanguage(LanguageType::TrChinese);
    EXPECT_EQ(hidden->GetText(), "標題");
    engine.Destroy(shown->GetGameObject());
    Frames(1);
    LanguageManager::SetLanguage(LanguageType::English);  // a destroyed text is no longer called
    // Hidden is the one label left, so one callback remains. A count of 2 would mean that the
    // destroyed label had left its callback behind.
    EXPECT_EQ(LanguageManager::ActionCount(), 1u);
}

TEST_F(UITextTest, HeadTailAndFormatValues) {
    LanguageManager::SetLanguage(LanguageType::English);
    UIText* t = Label("T", "Title");
    // The arguments are key, tail, head, although the head is printed first.
    t->SetText("Title", "Tail", "Head");
    EXPECT_EQ(t->GetText(), "Head Title tail");
    t->SetText("Title", "", "");
    EXPECT_EQ(t->GetText(), "Title");
    t->SetFormat("Level", {"12"});
    EXPECT_EQ(t->GetText(), "Level 12");
    LanguageManager::SetLanguage(LanguageType::Chinese);
    EXPECT_EQ(t->GetText(), "第12关");
    t->SetKey("Level");  // keeps the format values
    EXPECT_EQ(t->GetText(), "第12关");
    t->formatStr.clear();
    // Clearing the field alone does not render, so Show is called to bring the text up to date.
    t->Show();
    EXPECT_EQ(t->GetText(), "第{0}关");  // no values: the placeholder stays

    int warnings = 0;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
        if (level >= engine::LogLevel::Warning) ++warnings;
    });
    t->SetFormat("Broken", {"a"});  // {1} has no value: shown as written, logged once
    EXPECT_EQ(t->GetText(), "{1}");
    LanguageManager::SetLanguage(LanguageType::English);
    EXPECT_EQ(t->GetText(), "a of {1}");
    engine::Log::RemoveSink(sink);
    // The missing value is met twice, once in the Chinese text and again in the English one, yet
    // the count must stay at 1.
    EXPECT_EQ(warnings, 1);
}

TEST_F(UITextTest, ACopyOfTheObjectWritesItsOwnText) {
    LanguageManager::SetLanguage(LanguageType::English);
    UIText* original = Label("Row", "Title");
    original->GetGameObject()->SetActive(false);
    // The original is inactive, so the copy starts up at SetActive(true) and must then write to
    // the Text on its own object. A reference kept from the original would put "Level 7" into the
    // wrong row.
    engine::GameObject* copy = engine.Instantiate(original->GetGameObject(), original->GetTransform()->GetParent());
    copy->SetActive(true);
    copy->GetComponent<UIText>()->SetFormat("Level", {"7"});
    EXPECT_EQ(copy->GetComponent<engine::Text>()->text, "Level 7");
    EXPECT_EQ(original->GetGameObject()->GetComponent<engine::Text>()->text, "Title") << "the original keeps its text";
}
