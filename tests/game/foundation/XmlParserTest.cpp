/*
 * Tests reading XML tables into typed records through a schema that ties attribute names to struct
 * members. XmlParser and DataChange, called the twin here, use the same schema but differ in how
 * they treat lists, enumeration names and elements of another name. The fixture registers one
 * small table with good, blank and bad cells and collects the warnings, so that the records and
 * the log can be checked together. Bad input ends in a default value or an empty result, not in an
 * exception.
 */
#include "game/foundation/XmlParser.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/DataChange.h"

#include <gtest/gtest.h>

using namespace bulwark;

namespace {

enum class Kind { None, Small, Big };

// The defaults differ from a zeroed record, so a cell that was left alone can be recognised: id
// stays -1, scale 2.5, on true and name "unset".
struct Row {
    int id = -1;
    float scale = 2.5f;
    bool on = true;
    std::string name = "unset";
    std::vector<std::string> tags;
    std::vector<int> levels;
    std::vector<float> weights;  // a list: the twin leaves it alone
    Kind kind = Kind::None;
    static const XmlSchema<Row>& Schema() {
        // The extra `true` marks weights as a list, which XmlParser fills and DataChange skips.
        // For kind, XmlParser takes a listed name or a number.
        static const XmlSchema<Row> s = XmlSchema<Row>("Row")
                                            .Field("id", &Row::id)
                                            .Field("scale", &Row::scale)
                                            .Field("on", &Row::on)
                                            .Field("name", &Row::name)
                                            .Field("tags", &Row::tags)
                                            .Field("levels", &Row::levels)
                                            .Field("weights", &Row::weights, true)
                                            .Enum<Kind>("kind", &Row::kind, {{"Small", Kind::Small}, {"Big", Kind::Big}});
        return s;
    }
};

class XmlParserTest : public ::testing::Test {
protected:
    XmlParserTest() {
        sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view m) {
            if (level >= engine::LogLevel::Warning) warnings.emplace_back(m);
        });
        // Rows has five child elements: three Row, one Other and one Group. A parser that selects
        // by name therefore returns 3 records, and one that takes each child returns 5; the XML
        // comment is not counted.
        e.GetResources().AddText("DataConfig/Row", R"(<Rows>
  <Row id="1" scale="0.5" on="1" name="first" tags="a,,b" levels="1,2,3" weights="0.5,1" kind="Big"/>
  <!-- a designer's note -->
  <Row id="" scale="x" on="yes" levels="" kind="1"/>
  <Other id="9"/>
  <Row levels="1,two" weights="1"/>
  <Group><Row id="7"/><Row id="8"/></Group>
</Rows>)");
    }
    // The sink captures `this`, so it has to be removed before the fixture is gone.
    ~XmlParserTest() override { engine::Log::RemoveSink(sink); }

    engine::Engine e;
    std::vector<std::string> warnings;
    int sink = 0;
};

}  // namespace

TEST_F(XmlParserTest, FillsFieldsByNameAndSkipsOtherElements) {
    // Called without names, the parser works them out for Row: table DataConfig/Row, root Rows,
    // elements Row.
    auto rows = XmlParser::ParseXmlData<Row>();
    ASSERT_EQ(rows.size(), 3u);
    const Row& r = rows[0];
    EXPECT_EQ(r.id, 1);
    EXPECT_EQ(r.scale, 0.5f);
    EXPECT_TRUE(r.on);
    EXPECT_EQ(r.name, "first");
    EXPECT_EQ(r.tags, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(r.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(r.kind, Kind::Big);
    // Blank and bad cells keep the defaults; the rest of the record is still read.
    EXPECT_EQ(rows[1].id, -1);
    EXPECT_EQ(rows[1].scale, 2.5f);
    EXPECT_TRUE(rows[1].on);
    EXPECT_EQ(rows[1].name, "unset");
    EXPECT_TRUE(rows[1].levels.empty());
    // The cell holds the number 1, which is the value of Small, since None is 0.
    EXPECT_EQ(rows[1].kind, Kind::Small);
    EXPECT_TRUE(rows[2].levels.empty());  // one bad piece leaves the whole array
    EXPECT_EQ(rows[2].weights, (std::vector<float>{1.0f}));
    // Logged: the bad float, the bad bool and the bad array piece; the blank id is not.
    ASSERT_EQ(warnings.size(), 3u);
    // Warnings follow the order of reading, scale before on, which puts the bad bool at index 1.
    EXPECT_NE(warnings[1].find("Boolean is error:Row name :   on"), std::string::npos);
}

TEST_F(XmlParserTest, DeeperWalksLayersAndTakesEveryChild) {
    // The last layer named is the parent whose children become records, so Other and Group count
    // here and give 5.
    EXPECT_EQ(XmlParser::ParseXmlDataDeeper<Row>("Row", {"Rows"}).size(), 5u);
    auto group = XmlParser::ParseXmlDataDeeper<Row>("Row", {"Rows", "Group"});
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[1].id, 8);
    // A layer that is not there leaves the level as it was.
    EXPECT_EQ(XmlParser::ParseXmlDataDeeper<Row>("Row", {"Rows", "Nothing"}).size(), 5u);
}

TEST_F(XmlParserTest, TwinAddsADefaultRecordForOtherElementsAndSkipsLists) {
    auto rows = DataChange::ParseXmlData<Row>("Row", "Rows", "Row");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_TRUE(rows[0].weights.empty());
    EXPECT_EQ(rows[0].kind, Kind::None);  // the twin takes enumerations by number only
    EXPECT_EQ(rows[1].kind, Kind::Small);
    EXPECT_EQ(rows[2].id, -1);  // <Other> adds a record with every field at its default
}

TEST_F(XmlParserTest, MissingTableOrRootIsLoggedAndGivesNoRecords) {
    warnings.clear();
    EXPECT_TRUE(XmlParser::ParseXmlData<Row>("Nope", "Rows", "Row").empty());
    EXPECT_TRUE(XmlParser::ParseXmlData<Row>("Row", "Tables", "Row").empty());
    EXPECT_TRUE(XmlParser::ParseXmlDataDeeper<Row>("Row", {"Tables"}).empty());
    e.GetResources().AddText("DataConfig/Broken", "<Rows><Row id=\"1\"></Rows>");
    EXPECT_TRUE(XmlParser::ParseXmlData<Row>("Broken", "Rows", "Row").empty());
    // One warning for each of the four failures: the missing table, the wrong root in both parse
    // functions and the Row element that is not closed.
    EXPECT_EQ(warnings.size(), 4u);
}

TEST(XmlConvert, CovertDataSplitsAndConverts) {
    // The result is dereferenced because a failure is reported as no value, not as an empty
    // vector. The space before 3 is accepted, but a blank piece or an empty text rejects the whole
    // input. String arrays differ: "a,,b" above keeps its blank piece.
    EXPECT_EQ(*XmlParser::CovertIntData("1,2, 3", ','), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(XmlParser::CovertIntData("1,,3", ','));
    EXPECT_FALSE(XmlParser::CovertIntData("", ','));
    EXPECT_EQ(*XmlParser::CovertFloatData("0.5;2", ';'), (std::vector<float>{0.5f, 2.0f}));
}
