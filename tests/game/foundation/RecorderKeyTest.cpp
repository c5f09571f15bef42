#include "game/foundation/RecorderKey.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/GamePrefs.h"

#include <gtest/gtest.h>

#include <set>

using namespace bulwark;

TEST(RecorderKey, CatalogueNamesEachKeyOnceAndResolvesBuiltKeys) {
    std::set<std::pair<std::string_view, int>> seen;
    for (const KeyInfo& k : RecorderKey::Catalogue())
        EXPECT_TRUE(seen.emplace(k.name, static_cast<int>(k.shape)).second) << "listed twice: '" << k.name << "'";

    struct Case {
        const char* key;
        const char* base;  // null: no such key
        KeyType type;
    };
    const Case cases[] = {
        {"Gold", "Gold", KeyType::Text},
        {" LANGUAGE_KEY", " LANGUAGE_KEY", KeyType::Int},
        {"LANGUAGE_KEY", nullptr, KeyType::Int},  // the leading blank is part of the key
        {"plantform3", "plantform", KeyType::Int},
        {"plantform_shoot2", "plantform_shoot", KeyType::Int},
        {"plantformX", nullptr, KeyType::Int},
        {"buyTimes50", "buyTimes", KeyType::Int},
        {"PlayerBuffData10", "PlayerBuffData", KeyType::Float},
        {"BuyGuide_GUIDE_1", "_GUIDE_1", KeyType::Int},
        {"DATAS_Player", "DATAS_", KeyType::Text},
        {"tag_first", "tag_", KeyType::Int},
        {"ioPowers4", "ioPowers", KeyType::Float},
        {"nothing", nullptr, KeyType::Int},
    };
    for (const Case& c : cases) {
        const KeyInfo* info = RecorderKey::Find(c.key);
        if (!c.base) {
            EXPECT_EQ(info, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(info, nullptr) << c.key;
        EXPECT_EQ(info->name, c.base) << c.key;
        EXPECT_EQ(info->type, c.type) << c.key;
    }
}

TEST(RecorderKey, ReadsTakeTheCatalogueDefaultsAndMistakesLogOnce) {
    engine::Engine e;
    EXPECT_EQ(GamePrefs::GetString(RecorderKey::Gold), "1000");
    EXPECT_EQ(GamePrefs::GetInt(RecorderKey::maxFortLv), 1);
    EXPECT_EQ(GamePrefs::GetInt(RecorderKey::audioSwitch), 1);
    EXPECT_EQ(GamePrefs::GetInt(RecorderKey::RemainChallenge), 3);
    EXPECT_EQ(GamePrefs::GetFloat(RecorderKey::pointAdd), 1.0f);
    EXPECT_EQ(GamePrefs::GetInt("BattleIO_Integral2"), 2500);
    EXPECT_EQ(GamePrefs::GetString(RecorderKey::ABTEST), "A");
    EXPECT_EQ(GamePrefs::GetNumberText(RecorderKey::GlodCost), 0.0f);

    int warnings = 0;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
        if (level >= engine::LogLevel::Warning) ++warnings;
    });
    for (int i = 0; i < 3; ++i) {
        (void)GamePrefs::GetInt("noSuchKey");
        (void)GamePrefs::GetFloat(RecorderKey::maxFortLv);
    }
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(warnings, 2);
}
