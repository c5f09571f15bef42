/*
 * Checks how records, record lists and number codecs go into the engine's preference store and
 * come back. PlayerSaveTool and DataChange share that store, so a test can save through one of
 * them and inspect the raw text, or plant damaged text and load it. The fixture's log sink gathers
 * warnings, so a test can require that refused text is reported. JsonRecord is then tried on
 * numbers too wide for their fields.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/DataChange.h"
#include "game/foundation/PlayerSaveTool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// Defaulted equality compares the three members, so a round trip that loses a slot or resets the
// level fails.
struct FortNote {
    std::string name;
    int level = 1;
    std::vector<int> slots;
    bool operator==(const FortNote&) const = default;
};
// A member missing from the JSON takes its value from a default FortNote, so a text without a
// level reads as level 1; a member of the wrong type still throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortNote, name, level, slots)

// Keys a caller of the save tool would declare.
constexpr engine::TextKey kNote{"FortNote", ""};
constexpr engine::TextKey kNotes{"FortNotes", ""};
constexpr bulwark::KeyFamily<std::string_view> kFortById{"fortNote", "", bulwark::KeyShape::IndexSuffix};

using bulwark::DataChange;
using bulwark::PlayerSaveTool;

class SavedRecordsTest : public ::testing::Test {
protected:
    SavedRecordsTest() {
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    // Members are destroyed in reverse order, warnings before engine, so the sink must come off
    // first: a warning logged while the engine shuts down would otherwise write to a destroyed
    // vector.
    ~SavedRecordsTest() override { engine::Log::RemoveSink(sink_); }
    engine::Engine engine;
    std::vector<std::string> warnings;

private:
    int sink_;
};

TEST_F(SavedRecordsTest, RecordsAndListsRoundTripEvenWithHashesAndLineFeeds) {
    // The names hold both list separators: "#" splits PlayerSaveTool lists and a line feed splits
    // DataChange lists.
    const std::vector<FortNote> notes{{"#1 cannon", 3, {0, 4}}, {"plain", 7, {}}, {"a#b#c\nnext line", 50, {14}}};
    PlayerSaveTool::SaveListData(kNotes, notes);
    EXPECT_EQ(PlayerSaveTool::LoadListData<FortNote>(kNotes), notes);
    // The stored list still splits at "#" into one record's text each.
    const std::string stored = engine.GetPrefs().GetString("FortNotes");
    // Three records need two separators. The three "#" inside the names would raise the count to
    // five if they were stored unchanged.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '#'), 2);

    PlayerSaveTool::SaveUniqueData(kNote, notes[0]);
    EXPECT_EQ(PlayerSaveTool::LoadUniqueData<FortNote>(kNote), notes[0]);
    PlayerSaveTool::SaveData(kFortById, 3, notes[2]);
    EXPECT_EQ(PlayerSaveTool::LoadData<FortNote>(kFortById, 3), notes[2]);
    EXPECT_TRUE(engine.GetPrefs().HasKey("fortNote3"));

    DataChange::SaveToJson("notes", notes);
    EXPECT_EQ(DataChange::ParseJson<FortNote>("notes"), notes);
    DataChange::SaveToJson("one", notes[2]);
    FortNote read;
    DataChange::ParseJson("one", read);
    EXPECT_EQ(read, notes[2]);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SavedRecordsTest, AbsentOrNoRecordLeavesWhatIsStored) {
    EXPECT_EQ(PlayerSaveTool::LoadStringData<FortNote>(kNote), FortNote{});
    EXPECT_TRUE(PlayerSaveTool::LoadListData<FortNote>(kNotes).empty());
    PlayerSaveTool::SaveListData(kNotes, std::vector<FortNote>{});
    // The fallback "x" tells a stored empty text from a missing key: saving an empty list does
    // write.
    EXPECT_EQ(engine.GetPrefs().GetString("FortNotes", "x"), "");

    const FortNote kept{"kept", 2, {1}};
    PlayerSaveTool::SaveStringData(kNote, kept);
    // A null record writes nothing, so the one saved before it survives.
    PlayerSaveTool::SaveStringData(kNote, static_cast<const FortNote*>(nullptr));
    EXPECT_EQ(PlayerSaveTool::LoadStringData<FortNote>(kNote), kept);

    FortNote untouched{"mine", 9, {}};
    DataChange::ParseJson("never saved", untouched);
    EXPECT_EQ(untouched, (FortNote{"mine", 9, {}}));
    EXPECT_TRUE(DataChange::ParseJson<FortNote>("never saved").empty());

    // True until SaveInitFirst stores 1 under the key's name with "First" appended.
    EXPECT_TRUE(PlayerSaveTool::LoadInitFirst(kNote));
    PlayerSaveTool::SaveInitFirst(kNote);
    EXPECT_FALSE(PlayerSaveTool::LoadInitFirst(kNote));
    EXPECT_EQ(engine.GetPrefs().GetInt("FortNoteFirst"), 1);
}

TEST_F(SavedRecordsTest, TextThatDoesNotParseIsLoggedAndKept) {
    const std::string good = nlohmann::json(FortNote{"ok", 4, {2}}).dump();
    const struct {
        const char* what;
        std::string text;
    } damaged[] = {{"cut short", R"({"name":"ok","lev)"}, {"not JSON", "fort level 4"}, {"a number", "42"},
                   {"wrong field type", R"({"name":"ok","level":"four"})"}};
    for (const auto& c : damaged) {
        warnings.clear();
        engine.GetPrefs().SetString("FortNote", c.text);
        EXPECT_EQ(PlayerSaveTool::LoadStringData<FortNote>(kNote), FortNote{}) << c.what;
        EXPECT_EQ(engine.GetPrefs().GetString("FortNote"), c.text) << c.what;
        EXPECT_FALSE(warnings.empty()) << c.what;

        // In the last case the name "ok" is valid and just the level is wrong, yet mine keeps its
        // own name: a record that fails is not copied in part.
        FortNote mine{"mine", 9, {}};
        // DataChange puts "DATAS_" before the name it is given, so this is the text that
        // ParseJson("note") reads.
        engine.GetPrefs().SetString("DATAS_note", c.text);
        DataChange::ParseJson("note", mine);
        EXPECT_EQ(mine.name, "mine") << c.what;
    }
    // A list keeps the entries that parse, in order.
    warnings.clear();
    engine.GetPrefs().SetString("FortNotes", good + "#{broken#" + good);
    EXPECT_EQ(PlayerSaveTool::LoadListData<FortNote>(kNotes).size(), 2u);
    EXPECT_EQ(warnings.size(), 1u);
    engine.GetPrefs().SetString("DATAS_notes", good + "\nnope\n" + good);
    EXPECT_EQ(DataChange::ParseJson<FortNote>("notes").size(), 2u);
}

TEST(DataChangeCodecs, IdCountPairsAndNumberListsReportFailureWhole) {
    EXPECT_EQ(DataChange::DataIntToString(3, 5), "3_5");
    // Pairs follow the ids: the surplus count 9 is dropped, while an id without a count fails the
    // whole conversion.
    EXPECT_EQ(DataChange::DataArrIntToString({3, 7}, {5, 1, 9}), (std::vector<std::string>{"3_5", "7_1"}));
    EXPECT_FALSE(DataChange::DataArrIntToString({3, 7}, {5}).has_value());

    // The -1 entries show whether the outputs were replaced: success clears them, failure leaves
    // them.
    std::vector<int> ids{-1}, counts{-1};
    ASSERT_TRUE(DataChange::DataStringToInt({"3_5", "7_1"}, ids, counts));
    EXPECT_EQ(ids, (std::vector<int>{3, 7}));
    EXPECT_EQ(counts, (std::vector<int>{5, 1}));
    // The first list starts with a valid pair, so it would expose a conversion that writes as it
    // goes.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"3_5", "7"}, {"3_x"}, {"_5"}, {"3_5_"}}) {
        std::vector<int> i{-1}, c{-1};
        EXPECT_FALSE(DataChange::DataStringToInt(bad, i, c)) << bad.back();
        EXPECT_EQ(i, std::vector<int>{-1});  // no partial result
        EXPECT_EQ(c, std::vector<int>{-1});
    }
    EXPECT_EQ(DataChange::StringToIntArray("1,2,3", ','), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(DataChange::StringToIntList("1,x,3", ',').has_value());
    EXPECT_EQ(DataChange::StringToFloatList("0.5;2", ';'), (std::vector<float>{0.5f, 2.0f}));
    // An empty element between two separators is a failure, not a zero.
    EXPECT_FALSE(DataChange::StringToFloatArray("0.5;;2", ';').has_value());

    const FortNote original{"a", 1, {1, 2}};
    FortNote copy = DataChange::Clone(original);
    copy.slots.push_back(3);
    EXPECT_EQ(original.slots.size(), 2u);
}

}  // namespace

namespace {

struct Tally {
    int count = 1;
    float amount = 0.0f;
    double stamp = 0.0;
    std::vector<int> levels;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tally, count, amount, stamp, levels)

}  // namespace

// A number written with a fraction or an exponent is cast to its field: one that fits is read
// (a gold amount past the int range, a time stamp after 2038), one that cannot fit refuses the
// record (logged; the text stays in the store) instead of an undefined cast.
TEST_F(SavedRecordsTest, WideNumbersAreReadWhereTheyFitTheirFieldAndRefuseTheRecordElsewhere) {
    const auto read = [](const char* text) { return bulwark::JsonRecord::Read<Tally>(text, "tally"); };
    // 2.9 loses its fraction and becomes 2, 3e30 is below the float limit of about 3.4e38, and the
    // whole-valued 2.0 is accepted as a list integer.
    const auto fits = read(R"({"count":2.9,"amount":3e30,"stamp":4102444800.25,"levels":[1,2.0]})");
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->count, 2);
    EXPECT_FLOAT_EQ(fits->amount, 3e30f);
    EXPECT_DOUBLE_EQ(fits->stamp, 4102444800.25);
    EXPECT_EQ(fits->levels, (std::vector<int>{1, 2}));
    // 3e9 exceeds the int limit 2147483647 and 1e300 the float limit. One list element out of
    // range is enough to refuse the record.
    for (const char* text : {R"({"count":3e9})", R"({"count":-1.1e32})", R"({"levels":[1,1e20]})", R"({"amount":1e300})"}) {
        SCOPED_TRACE(text);
        warnings.clear();
        EXPECT_FALSE(read(text));
        EXPECT_EQ(warnings.size(), 1u);
    }
    EXPECT_TRUE(read(R"({"unknown":1e300,"count":4})")) << "a member the record lacks is no field to fit";
}
