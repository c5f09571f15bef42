#pragma once
#include "engine/core/Signal.h"
#include "engine/platform/Application.h"
#include "game/foundation/XmlSchema.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

/// The three languages of the game, by their saved value.
enum class LanguageType { Chinese = 0, English = 1, TrChinese = 2 };

/// One record of the language table "DataConfig/LanguageData".
struct LanguageData {
    std::string Key;
    std::string Chinese;
    std::string English;
    std::string TrChinese;
    [[nodiscard]] static const XmlSchema<LanguageData>& Schema();
};

/// Localisation for the whole process: loads the language table at the first use of any
/// member, picks the language (the saved choice, else the system language), translates keys
/// and, when the player picks another language, saves it and tells every listener to render
/// again.
class LanguageManager {
public:
    LanguageManager() = delete;

    [[nodiscard]] static LanguageType CurLanguageType();
    /// The text of `str` in the current language ("\n" written as backslash-n becomes a line
    /// break); `str` itself when it is no key, so translated text passes through unchanged.
    [[nodiscard]] static std::string Translate(std::string_view str);
    /// Saves `type` under " LANGUAGE_KEY", rebuilds the map and calls every listener in order.
    static void SetLanguage(LanguageType type);
    /// Whether `key` has a text in the current language.
    [[nodiscard]] static bool CheckLanguage(std::string_view key);
    /// The currency sign of the current language ("￥", "$", "￥").
    [[nodiscard]] static std::string_view MoneySign();
    /// The languages' own names, by value ("简体中文", "English", "繁體中文").
    [[nodiscard]] static std::string_view LanguageOptionText(LanguageType type);

    /// Runs `fn` after every language change, in registration order, until the returned
    /// subscription ends (ending it is the removal; safe while the listeners run).
    [[nodiscard]] static engine::Subscription RegisterAction(std::function<void()> fn);
    /// How many listeners are registered.
    [[nodiscard]] static std::size_t ActionCount();

    /// The records in file order (for checks of the table).
    [[nodiscard]] static const std::vector<LanguageData>& Records();

    /// Fills {0}, {1}, ... of `text` with `values`; "{{" and "}}" give single braces. A
    /// placeholder without a value and a stray brace stay as written; `clean` (when given)
    /// tells whether everything was filled.
    [[nodiscard]] static std::string Format(std::string_view text, const std::vector<std::string>& values,
                                            bool* clean = nullptr);
    /// The language to start in when the player has saved no choice, in place of the one the
    /// system language gives (the command line's --lang); the saved choice still wins.
    static void SetLaunchLanguage(LanguageType type);
    /// The language a system language gives: any Chinese → Chinese, Japanese → TrChinese,
    /// the rest → English.
    [[nodiscard]] static LanguageType FromSystemLanguage(engine::SystemLanguage systemLanguage);
};

}  // namespace bulwark
