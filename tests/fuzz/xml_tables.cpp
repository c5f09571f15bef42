// The built-in tables, read by the loader with each record type the game loads, exactly as
// the game's own call sites ask for them. Input: the table's name on the first line, then
// the table's text.
#include "tests/fuzz/FuzzSupport.h"

#include "engine/core/Engine.h"
#include "game/foundation/DataChange.h"
#include "game/foundation/EnemyHp.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/XmlParser.h"
#include "game/progression/Progress.h"
#include "game/progression/SelectBuffPop.h"
#include "game/rewards/AchievementSystem.h"
#include "game/rewards/BoxawardSystem.h"

using namespace bulwark;

namespace {

struct Tables {
    Tables() { fuzz::QuietLog(); }
    engine::Engine engine;
};

// Touches every field, so a record that came out of the loader half-made is seen.
template <typename T>
std::size_t Use(const std::vector<T>& rows) {
    std::size_t n = 0;
    for (const T& r : rows) n += sizeof(r);
    return n;
}

}  // namespace

BULWARK_FUZZ_TARGET(xml_tables) {
    // The store keeps every text it was given; a fresh engine now and then keeps the run small.
    static int inputs = 0;
    if (++inputs % 2000 == 0) fuzz::TearDown();
    Tables& t = fuzz::Lasting<Tables>();
    fuzz::Fields in(data, size);
    const std::string table = in.Line();
    const std::string text = in.Rest();
    auto& resources = t.engine.GetResources();
    if (table == "SliderColorData") {
        resources.AddText("DataConfig/SliderColorData", text);
        for (const SliderColorData& row : XmlParser::ParseXmlData<SliderColorData>()) (void)row.Color.size();
    } else if (table == "BuffData") {
        resources.AddText("DataConfig/BuffData", text);
        Use(XmlParser::ParseXmlDataDeeper<BuffData>("BuffData", {"BuffDatas"}));
    } else if (table == "LevelSetBuffData") {
        resources.AddText("DataConfig/LevelSetBuffData", text);
        Use(XmlParser::ParseXmlData<LevelSetBuffData>());
    } else if (table == "AchieveData") {
        resources.AddText("DataConfig/AchieveData", text);
        Use(DataChange::ParseXmlData<AchieveData>("AchieveData", "AchieveDatas", "AchieveData"));
    } else if (table == "BoxAward") {
        resources.AddText("DataConfig/BoxAward", text);
        Use(DataChange::ParseXmlData<BoxawardData>("BoxAward", "BoxAwards", "BoxAward"));
    } else if (table == "LanguageData") {
        resources.AddText("DataConfig/LanguageData", text);
        Use(XmlParser::ParseXmlDataDeeper<LanguageData>("LanguageData", {"LanguageDatas"}));
    } else if (table == "EnemyHp") {
        resources.AddText("DataConfig/EnemyHp", text);
        Use(XmlParser::ParseXmlData<EnemyHp>());
    } else {
        // Any other name: the list readers the records' list fields go through.
        (void)XmlParser::CovertIntData(text, ',');
        (void)XmlParser::CovertFloatData(text, ',');
    }
    return 0;
}
