/*
 * Checks the catalogue of save keys and the typed reads built on it. Find takes a full key and
 * leads back to its catalogue entry, which gives the fixed part of the name and the value type;
 * IndexedKey goes the other way and builds full keys from a part and a number or name. The tests
 * hold the two directions together and pin down the defaults that GamePrefs returns for keys with
 * no value stored.
 */
#include "game/foundation/RecorderKey.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/GamePrefs.h"

#include <gtest/gtest.h>

#include <set>

using namespace bulwark;

TEST(RecorderKey, CatalogueNamesEachKeyOnceAndResolvesBuiltKeys) {
    // A key is identified by name and shape together, so one name may appear under two shapes.
    // emplace reports false in its second member when the pair is already in the set.
    std::set<std::pair<std::string_view, int>> seen;
    for (const KeyInfo& k : RecorderKey::Catalogue())
        EXPECT_TRUE(seen.emplace(k.name, static_cast<int>(k.shape)).second) << "listed twice: '" << k.name << "'";

    struct Case {
        const char* key;
        const char* base;  // null: no such key
        KeyType type;
    };
    // A built key must match in full. "plantform_shoot2" also starts with "plantform", but
    // "_shoot2" is no number, so it belongs to the longer name; "plantformX" fails for the same
    // reason. The fixed part can also stand at the end, as in "BuyGuide_GUIDE_1".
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
        // For a key that must not be found there is no entry to compare, so the type given in such
        // a row is not used.
        if (!c.base) {
            EXPECT_EQ(info, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(info, nullptr) << c.key;
        EXPECT_EQ(info->name, c.base) << c.key;
        EXPECT_EQ(info->type, c.type) << c.key;
    }
}

TEST(RecorderKey, ReadsTakeTheDeclaredDefaults) {
    // No key is written before the reads, so they return defaults. The engine has to stay alive
    // through the test, because its store is written to further down.
    engine::Engine e;
    EXPECT_EQ(GamePrefs::GetString(RecorderKey::Gold), "1000");
    EXPECT_EQ(GamePrefs::GetInt(RecorderKey::maxFortLv), 1);
    EXPECT_EQ(GamePrefs::GetInt(RecorderKey::audioSwitch), 1);
    EXPECT_EQ(GamePrefs::GetInt(RecorderKey::RemainChallenge), 3);
    EXPECT_EQ(GamePrefs::GetFloat(RecorderKey::pointAdd), 1.0f);
    EXPECT_EQ(GamePrefs::GetInt(IndexedKey::BattleIO_Integral.At(2)), 2500);
    EXPECT_EQ(GamePrefs::GetString(RecorderKey::ABTEST), "A");
    EXPECT_EQ(GamePrefs::GetNumberText(RecorderKey::GlodCost), 0.0f);
    // The names the save has always used, built from their parts.
    EXPECT_EQ(std::string(IndexedKey::plantform.At(3)), "plantform3");
    // For() places the name according to the family: in front of "_GUIDE_1" but behind "DATAS_".
    // Changing a side or a character would leave existing saved values under a name that is no
    // longer read.
    EXPECT_EQ(std::string(IndexedKey::GUIDE_1.For("BuyGuide")), "BuyGuide_GUIDE_1");
    EXPECT_EQ(std::string(IndexedKey::DATAS_.For("Player")), "DATAS_Player");
    EXPECT_EQ(std::string(RecorderKey::LANGUAGE_KEY), " LANGUAGE_KEY");
    // A value of another type than the key's is read as the default (and the store logs it).
    e.GetPrefs().SetString(RecorderKey::maxFortLv, "7");
    EXPECT_EQ(GamePrefs::GetInt(RecorderKey::maxFortLv), 1);
}

TEST(RecorderKey, EveryBuiltKeyResolvesToItsFamily) {
    struct Case {
        std::string key;
        const char* part;
    };
    // The reverse of the first test: the keys come from the builders, not from literals, so a
    // builder and Find cannot drift apart unnoticed. The numbers include 0 and two-digit ones,
    // which a search that strips a single digit would miss.
    const Case cases[] = {
        {IndexedKey::plantform.At(14), "plantform"},
        {IndexedKey::plantform_shoot.At(2), "plantform_shoot"},
        {IndexedKey::buyTimes.At(0), "buyTimes"},
        {IndexedKey::PlayerBuffData.At(10), "PlayerBuffData"},
        {IndexedKey::CurTaskNum.At(7), "CurTaskNum"},
        {IndexedKey::GUIDE_1.For("BossFaild"), "_GUIDE_1"},
        {IndexedKey::LIMIT_1.For("Pepper"), "_LIMIT_1"},
        {IndexedKey::SaveLastTimeTo.For("Gift"), "SaveLastTimeTo"},
        {IndexedKey::tag_.For("first"), "tag_"},
    };
    for (const Case& c : cases) {
        const KeyInfo* info = RecorderKey::Find(c.key);
        ASSERT_NE(info, nullptr) << c.key;
        EXPECT_EQ(info->name, c.part) << c.key;
    }
}
