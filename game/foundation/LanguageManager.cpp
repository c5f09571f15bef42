/*
 * Keeps one process-wide table of localised texts and answers every lookup from it. The first call
 * that goes through State parses the records, chooses a language and builds a map from key to text
 * for that language only; changing the language rebuilds the map from the kept records without
 * parsing again. SetLanguage also saves the choice and then notifies the registered actions, which
 * can fetch their texts anew. Format stands apart: it fills numbered placeholders and touches no
 * shared state.
 */
#include "game/foundation/LanguageManager.h"

#include "game/foundation/GamePrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/XmlParser.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace bulwark {
namespace {

// The localisation state lives as long as the process (one engine).
struct LanguageState : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game + 200;
    bool loaded = false;
    std::vector<LanguageData> records;
    std::unordered_map<std::string, std::string> texts;
    LanguageType type = LanguageType::English;
    std::optional<LanguageType> launch;  ///< asked for at start, in place of the system's
    engine::Signal<> translateActions;
};

const std::string& TextOf(const LanguageData& d, LanguageType type) {
    switch (type) {
        case LanguageType::Chinese: return d.Chinese;
        case LanguageType::English: return d.English;
        case LanguageType::TrChinese: return d.TrChinese;
    }
    // Reached only for a value outside the enumerators; the switch has no default.
    return d.English;
}

// A record with an empty TrChinese and the English text "Start" yields "Start" in Traditional
// Chinese. If the English is empty too, the key stays out of the map, so Translate returns the key
// itself and CheckLanguage is false.
void ListToDic(LanguageState& s) {
    s.texts.clear();
    for (const LanguageData& d : s.records) {
        if (d.Key.empty() || s.texts.count(d.Key)) continue;  // the first record of a key wins
        // A record without a text in this language falls back to English, then to the key.
        const std::string& text = TextOf(d, s.type).empty() ? d.English : TextOf(d, s.type);
        if (!text.empty()) s.texts.emplace(d.Key, text);
    }
    engine::Log::Info("语言表加载成功");
}

// A valid saved choice comes first, then the launch language, then the system's. An unusable saved
// value is logged and falls through to the other two, and the store is not changed.
LanguageType ChooseLanguage(engine::Engine& e) {
    const engine::Prefs& prefs = e.GetPrefs();
    const engine::IntKey key = RecorderKey::LANGUAGE_KEY;
    if (prefs.TypeOf(key) == engine::Prefs::Type::Int) {
        const int saved = prefs.Get(key);
        // The bounds also protect MoneySign, which uses the language as an array index without a
        // check of its own.
        if (saved >= 0 && saved <= 2) return static_cast<LanguageType>(saved);
        // A foreign or corrupt save: follow the system and leave the key until the player picks.
        engine::LogLine(engine::LogLevel::Warning) << "saved language " << saved << " is not 0, 1 or 2; using the system language";
    } else if (prefs.HasKey(key)) {
        engine::Log::Warning("saved language is not a number; using the system language");
    }
    if (const auto& launch = e.Get<LanguageState>().launch) return *launch;
    return LanguageManager::FromSystemLanguage(e.Get<engine::Application>().systemLanguage);
}

LanguageState& State() {
    engine::Engine& e = *engine::Engine::Current();
    LanguageState& s = e.Get<LanguageState>();
    if (!s.loaded) {
        // Set before the work below, so a call that came back here during loading would get the
        // state as it stands instead of loading again.
        s.loaded = true;
        s.records = XmlParser::ParseXmlDataDeeper<LanguageData>("LanguageData", {"LanguageDatas"});
        // The language must be chosen before the map is built, since ListToDic picks its texts by
        // s.type.
        s.type = ChooseLanguage(e);
        ListToDic(s);
    }
    return s;
}

}  // namespace

const XmlSchema<LanguageData>& LanguageData::Schema() {
    static const XmlSchema<LanguageData> schema = XmlSchema<LanguageData>("LanguageData")
                                                      .Field("Key", &LanguageData::Key)
                                                      .Field("Chinese", &LanguageData::Chinese)
                                                      .Field("English", &LanguageData::English)
                                                      .Field("TrChinese", &LanguageData::TrChinese);
    return schema;
}

LanguageType LanguageManager::CurLanguageType() { return State().type; }

// An unknown key comes back unchanged, so a missing text shows as its key. In a found text, a
// backslash followed by n becomes a real line break: in A\nB the two characters at index 1 are
// replaced by one, and the search goes on from index 2.
std::string LanguageManager::Translate(std::string_view str) {
    LanguageState& s = State();
    auto it = s.texts.find(std::string(str));
    if (it == s.texts.end()) return std::string(str);
    std::string text = it->second;
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

void LanguageManager::SetLanguage(LanguageType type) {
    LanguageState& s = State();
    const int value = static_cast<int>(type);
    if (value < 0 || value > 2) {
        engine::LogLine(engine::LogLevel::Warning) << "SetLanguage: " << value << " is not a language; ignored";
        return;
    }
    s.type = type;
    GamePrefs::SetInt(RecorderKey::LANGUAGE_KEY, value);
    ListToDic(s);
    // Listeners run last, when the map already holds the new language, so a Translate call inside
    // one gets the new text. They also run when the same language is set again.
    s.translateActions.Emit();
}

bool LanguageManager::CheckLanguage(std::string_view key) { return State().texts.count(std::string(key)) != 0; }

std::string_view LanguageManager::MoneySign() {
    static constexpr std::string_view signs[] = {"￥", "$", "￥"};
    return signs[static_cast<int>(State().type)];
}

std::string_view LanguageManager::LanguageOptionText(LanguageType type) {
    static constexpr std::string_view names[] = {"简体中文", "English", "繁體中文"};
    const int i = static_cast<int>(type);
    return i >= 0 && i <= 2 ? names[i] : names[1];
}

engine::Subscription LanguageManager::RegisterAction(std::function<void()> fn) {
    return State().translateActions.Connect(std::move(fn));
}

std::size_t LanguageManager::ActionCount() { return State().translateActions.GetListenerCount(); }

const std::vector<LanguageData>& LanguageManager::Records() { return State().records; }

// With the values 3 and 5, "{0} of {1}" gives "3 of 5". A placeholder without a value, such as
// "{2}" here, or a lone brace stays as written and sets clean to false; clean may be null.
std::string LanguageManager::Format(std::string_view text, const std::vector<std::string>& values, bool* clean) {
    std::string out;
    bool ok = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as the literal "{0}"
        // and still counts as clean.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '{') {
            const auto close = text.find('}', i + 1);
            const std::string_view inside =
                close == std::string_view::npos ? std::string_view{} : text.substr(i + 1, close - i - 1);
            // At most five digits are accepted, which keeps the number conversion from
            // overflowing. With no closing brace the inside is empty, so the test fails and close
            // is not used as a position.
            const bool digits = !inside.empty() && inside.size() < 6 &&
                                std::all_of(inside.begin(), inside.end(), [](char d) { return d >= '0' && d <= '9'; });
            if (digits) {
                const std::size_t index = std::stoul(std::string(inside));
                if (index < values.size()) {
                    // The value goes straight to the output and is not scanned again, so braces
                    // within it stay plain text.
                    out += values[index];
                    // Stops on the closing brace; the loop's own increment then steps past it.
                    i = close;
                    continue;
                }
            }
            ok = false;  // left as written
        } else if (c == '}') {
            ok = false;
        }
        out.push_back(c);
    }
    if (clean) *clean = ok;
    return out;
}

void LanguageManager::SetLaunchLanguage(LanguageType type) {
    // Fetched directly instead of through State, so setting the launch language does not itself
    // load the table.
    LanguageState& s = engine::Engine::Current()->Get<LanguageState>();
    s.launch = type;
    // After loading, the choice is made again and a valid saved language still wins. The
    // registered actions are not run here, so texts already fetched stay as they are.
    if (s.loaded) {
        s.type = ChooseLanguage(*engine::Engine::Current());
        ListToDic(s);
    }
}

LanguageType LanguageManager::FromSystemLanguage(engine::SystemLanguage systemLanguage) {
    using engine::SystemLanguage;
    switch (systemLanguage) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: return LanguageType::Chinese;
        case SystemLanguage::Japanese: return LanguageType::TrChinese;
        default: return LanguageType::English;
    }
}

}  // namespace bulwark
