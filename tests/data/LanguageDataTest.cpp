/*
 * Checks the shipped language table against itself and against the strings the game asks for. Both
 * tests mount the embedded files on an engine before reading the records. One compares the three
 * texts of a record with each other; the other scans the source tree for translated literals with
 * a regex and looks the keys up in a map of the records, then does the same for the fort keys held
 * by a shop component.
 */
#include "engine/core/Engine.h"
#include "game/board/ShopManager.h"
#include "game/foundation/LanguageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace bulwark;

namespace {

// The records are copied into the map, so it stays usable after the local engine is gone. If a key
// is listed twice, emplace keeps the first record.
std::map<std::string, LanguageData> ShippedTexts() {
    engine::Engine e;
    e.GetResources().Mount(engine::GameEmbeddedFiles());
    std::map<std::string, LanguageData> byKey;
    for (const LanguageData& d : LanguageManager::Records()) byKey.emplace(d.Key, d);
    return byKey;
}

// A set ignores order and repeats, so a translation may move its placeholders: "{1} of {0}" and
// "{0}: {1}, {0}" compare equal.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> out;
    static const std::regex placeholder(R"(\{\d+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// Keys written in the game's code as the first literal argument of the calls that translate
// them: Translate("K"), GenerateTip("K"), SetKey("K"), SetText("K", ...), SetFormat("K", ...),
// ShowKey("K") and Tip("K").
std::map<std::string, std::string> KeysInCode() {
    // Group 2 is the key. The "re" delimiter is needed because the pattern itself contains )" and
    // would end a plain raw string. A literal with a backslash escape does not match.
    static const std::regex call(R"re(\b(Translate|GenerateTip|SetKey|SetText|SetFormat|ShowKey|Tip)\(\s*"([^"\\]+)")re");
    std::map<std::string, std::string> keys;  // key -> first file using it
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(BULWARK_SOURCE_DIR) / "game")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it)
            keys.emplace((*it)[2].str(), entry.path().filename().string());
    }
    return keys;
}

}  // namespace

TEST(LanguageData, EveryRecordHasThreeTextsAndTheSamePlaceholders) {
    engine::Engine e;
    e.GetResources().Mount(engine::GameEmbeddedFiles());
    std::set<std::string> seen;
    ASSERT_FALSE(LanguageManager::Records().empty());
    for (const LanguageData& d : LanguageManager::Records()) {
        EXPECT_FALSE(d.Key.empty());
        EXPECT_TRUE(seen.insert(d.Key).second) << "key listed twice: " << d.Key;
        EXPECT_FALSE(d.Chinese.empty()) << d.Key;
        EXPECT_FALSE(d.English.empty()) << d.Key;
        EXPECT_FALSE(d.TrChinese.empty()) << d.Key;
        // Comparing both Chinese texts with the English one makes the three sets equal.
        EXPECT_EQ(Placeholders(d.Chinese), Placeholders(d.English)) << d.Key;
        EXPECT_EQ(Placeholders(d.TrChinese), Placeholders(d.English)) << d.Key;
    }
}

TEST(LanguageData, EveryKeyTheCodeUsesHasItsTexts) {
    const auto texts = ShippedTexts();
    const auto keys = KeysInCode();
    EXPECT_FALSE(keys.empty());
    for (const auto& [key, file] : keys) EXPECT_TRUE(texts.count(key)) << "'" << key << "' used in " << file;

    // Keys the code builds: the forts' names and descriptions.
    engine::Engine e;
    // An empty scene is enough: the shop only needs an object to live on.
    e.GetScenes().Register("T", [](engine::Scene&) {});
    e.GetScenes().LoadScene("T");
    auto* shop = e.GetScenes().GetActiveScene()->CreateGameObject("ShopManager")->AddComponent<ShopManager>();
    for (int i = 0; i < shop->fortNumber; ++i) {
        EXPECT_TRUE(texts.count(shop->fortName[i])) << shop->fortName[i];
        EXPECT_TRUE(texts.count(shop->fortIntroduce[i])) << shop->fortIntroduce[i];
    }
}
