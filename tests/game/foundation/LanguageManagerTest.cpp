/*
 * Tests how the game's language is chosen, how keys become texts, who is told of a change and how
 * placeholders are filled. The language functions are static and work on the current engine, so
 * each simulated process builds its own engine with a small table, a system language and perhaps a
 * saved choice. The first language call then settles the choice, which is why all of that has to
 * be set up beforehand.
 */
#include "game/foundation/LanguageManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/foundation/RecorderKey.h"

#include <gtest/gtest.h>

#include <optional>

using namespace bulwark;
using engine::SystemLanguage;

namespace {

// The records hold the awkward cases: a repeated key, an element with another name, missing
// attributes and a placeholder. In this raw string \n is a backslash and a letter, so turning it
// into a line break is left to the loader.
const char* kTable = R"(<LanguageDatas>
  <LanguageData Key="Hello" Chinese="你好" English="Hello!" TrChinese="妳好"/>
  <LanguageData Key="Hello" Chinese="重复" English="Duplicate" TrChinese="重複"/>
  <Other Key="TwoLines" Chinese="一\n二" English="one\ntwo" TrChinese="一\n二"/>
  <LanguageData Key="OnlyEnglish" English="Only English"/>
  <LanguageData Key="Level" Chinese="第{0}关" English="Level {0}" TrChinese="第{0}關"/>
</LanguageDatas>)";

// A fresh process: the language is chosen at the first use from the save and the system.
struct Process {
    explicit Process(SystemLanguage system, std::optional<int> saved = std::nullopt) {
        engine.GetResources().AddText("DataConfig/LanguageData", kTable);
        engine.Get<engine::Application>().systemLanguage = system;
        // Without a saved value the key stays absent, which is a different case from a saved 0,
        // meaning Chinese.
        if (saved) engine.GetPrefs().SetInt(RecorderKey::LANGUAGE_KEY, *saved);
    }
    engine::Engine engine;
};

}  // namespace

TEST(LanguageManager, ChoosesTheSavedLanguageElseTheSystemOne) {
    struct Case {
        SystemLanguage system;
        std::optional<int> saved;
        LanguageType expected;
    };
    const Case cases[] = {
        {SystemLanguage::Japanese, {}, LanguageType::TrChinese},
        {SystemLanguage::ChineseTraditional, {}, LanguageType::Chinese},
        {SystemLanguage::ChineseSimplified, {}, LanguageType::Chinese},
        {SystemLanguage::Chinese, {}, LanguageType::Chinese},
        {SystemLanguage::English, {}, LanguageType::English},
        {SystemLanguage::Other, {}, LanguageType::English},
        {SystemLanguage::English, 2, LanguageType::TrChinese},
        {SystemLanguage::Japanese, 1, LanguageType::English},
        {SystemLanguage::Japanese, 0, LanguageType::Chinese},
        // A value outside 0..2 counts as no choice, and stays as it was until the player picks.
        {SystemLanguage::Japanese, 3, LanguageType::TrChinese},
        {SystemLanguage::English, -1, LanguageType::English},
    };
    for (const Case& c : cases) {
        // A new engine per case, because the language stays chosen after the first use.
        Process p(c.system, c.saved);
        EXPECT_EQ(LanguageManager::CurLanguageType(), c.expected)
            << "system " << static_cast<int>(c.system) << ", saved " << c.saved.value_or(-99);
        // Choosing a language must not write to the save, even when the saved number is out of
        // range.
        if (c.saved) EXPECT_EQ(p.engine.GetPrefs().GetInt(RecorderKey::LANGUAGE_KEY), *c.saved);
    }
    Process text(SystemLanguage::Japanese);
    // A saved value of the wrong type counts as no choice, so the system language decides again.
    text.engine.GetPrefs().SetString(RecorderKey::LANGUAGE_KEY, "en");
    EXPECT_EQ(LanguageManager::CurLanguageType(), LanguageType::TrChinese);
}

TEST(LanguageManager, ALaunchLanguageStandsInForTheSystemsButNotForASavedChoice) {
    {
        Process p(SystemLanguage::ChineseTraditional);
        LanguageManager::SetLaunchLanguage(LanguageType::TrChinese);
        EXPECT_EQ(LanguageManager::Translate("Hello"), "妳好");
        // The launch language acts for this run only; the next process would go by the save and
        // the system again.
        EXPECT_FALSE(p.engine.GetPrefs().HasKey(RecorderKey::LANGUAGE_KEY)) << "nothing is saved";
    }
    Process saved(SystemLanguage::English, 1);
    EXPECT_EQ(LanguageManager::CurLanguageType(), LanguageType::English);
    LanguageManager::SetLaunchLanguage(LanguageType::Chinese);  // after the first use too
    EXPECT_EQ(LanguageManager::CurLanguageType(), LanguageType::English);
    // The static calls now act on this newer engine, although the one above is still alive. It has
    // no saved choice, so the launch language can take effect even after a first translation.
    Process late(SystemLanguage::English);
    EXPECT_EQ(LanguageManager::Translate("Hello"), "Hello!");
    LanguageManager::SetLaunchLanguage(LanguageType::Chinese);
    EXPECT_EQ(LanguageManager::Translate("Hello"), "你好");
}

TEST(LanguageManager, TranslatesKeysAndPassesOtherTextThrough) {
    Process p(SystemLanguage::English);
    EXPECT_EQ(LanguageManager::Translate("Hello"), "Hello!");  // the first record of a key wins
    EXPECT_EQ(LanguageManager::Translate("TwoLines"), "one\ntwo");
    EXPECT_EQ(LanguageManager::Translate("Missing key"), "Missing key");
    // A text that is not a key comes back unchanged, even when it equals another key's
    // translation.
    EXPECT_EQ(LanguageManager::Translate("Hello!"), "Hello!");
    EXPECT_TRUE(LanguageManager::CheckLanguage("Hello"));
    EXPECT_FALSE(LanguageManager::CheckLanguage("Missing key"));
    EXPECT_EQ(LanguageManager::MoneySign(), "$");

    LanguageManager::SetLanguage(LanguageType::TrChinese);
    EXPECT_EQ(LanguageManager::Translate("Hello"), "妳好");
    // The record has only an English attribute, so the fallback gives that text and not the key.
    EXPECT_EQ(LanguageManager::Translate("OnlyEnglish"), "Only English");  // no text: English
    EXPECT_EQ(LanguageManager::MoneySign(), "￥");
}

TEST(LanguageManager, SetLanguageSavesAndCallsTheListenersInOrder) {
    Process p(SystemLanguage::ChineseSimplified);
    std::vector<std::string> calls;
    // All three are declared before registering so that the second callback can reset the third,
    // which is assigned later.
    engine::Subscription a, b, c;
    // Translating inside the callback shows that the new language is already in force when
    // listeners run.
    a = LanguageManager::RegisterAction([&] { calls.push_back("a:" + LanguageManager::Translate("Hello")); });
    b = LanguageManager::RegisterAction([&] {
        calls.push_back("b");
        c.Reset();  // removed while the listeners run: not called
    });
    c = LanguageManager::RegisterAction([&] { calls.push_back("c"); });
    LanguageManager::SetLanguage(LanguageType::English);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Hello!", "b"}));
    EXPECT_EQ(p.engine.GetPrefs().GetInt(RecorderKey::LANGUAGE_KEY, -1), 1);
    a.Reset();
    b.Reset();
    // The third was dropped during the calls, so resetting these two leaves no listener behind.
    EXPECT_EQ(LanguageManager::ActionCount(), 0u);
}

TEST(LanguageManager, FormatFillsWhatItHasAndLeavesTheRestAsWritten) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* expected;
        bool clean;
    };
    // A placeholder is filled only if it is a plain index with a value; others are kept literally
    // and make the result unclean. Doubled braces stand for single ones and count as clean, so
    // "{{0}} is {0}" with "v" gives "{0} is v".
    const Case cases[] = {
        {"Level {0}", {"7"}, "Level 7", true},
        {"{1} of {0}", {"a", "b"}, "b of a", true},
        {"{0}{0}", {"x"}, "xx", true},
        {"Level {0}", {}, "Level {0}", false},
        {"{0} and {1}", {"one"}, "one and {1}", false},
        {"{{0}} is {0}", {"v"}, "{0} is v", true},
        {"stray { brace", {"v"}, "stray { brace", false},
        {"stray } brace", {"v"}, "stray } brace", false},
        {"{x} {0:N2} {0}", {"v"}, "{x} {0:N2} v", false},
        {"open {0", {"v"}, "open {0", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so a call that never sets it fails the
        // check.
        bool clean = !c.clean;
        EXPECT_EQ(LanguageManager::Format(c.text, c.values, &clean), c.expected) << c.text;
        EXPECT_EQ(clean, c.clean) << c.text;
    }
}

TEST(LanguageManager, AMissingTableLeavesKeysShowingThemselves) {
    engine::Engine e;  // nothing mounted
    EXPECT_EQ(LanguageManager::Translate("NoDiamond"), "NoDiamond");
    EXPECT_TRUE(LanguageManager::Records().empty());
}
