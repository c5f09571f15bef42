/*
 * Checks how texts are stored and found by path, and how XML tables and their fields are read.
 * Texts enter a Resources object through Mount, from arrays in the program, or through AddText;
 * LoadText and LoadXmlTable look them up by normalised path. Bad input gives an empty result or
 * the caller's default together with a log line, so the tests count warnings as well as values.
 * XmlRecord is also tested alone, with fields added by hand.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Collects the warnings written while it lives.
class WarningLog {
public:
    WarningLog() {
        id_ = Log::AddSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) lines.emplace_back(m);
        });
    }
    // The sink captures this object's address, so it must be gone before the object is.
    ~WarningLog() { Log::RemoveSink(id_); }
    [[nodiscard]] bool Mentions(std::string_view text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_;
};

const unsigned char kHello[] = "hello";
const unsigned char kTable[] = "<Ts><T a=\"1\"/></Ts>";
// The length leaves out the literal's terminating zero: "hello" takes six bytes but counts as
// five.
const EmbeddedFile kFiles[] = {
    {"Texts/Hello", kHello, 5},
    {"DataConfig/T", kTable, sizeof(kTable) - 1},
};

}  // namespace

TEST(Resources, MountedAndAddedTextsLoadAndALaterAdditionOverrides) {
    Resources resources;
    resources.Mount(kFiles);
    WarningLog log;
    EXPECT_EQ(resources.LoadText("Texts/Hello"), "hello");
    EXPECT_EQ(resources.LoadText("DataConfig/T")->size(), sizeof(kTable) - 1);

    // This keeps what LoadText returned, not a fresh lookup, so the check further down shows
    // whether the old text survives its replacement.
    auto before = *resources.LoadText("Texts/Hello");
    resources.AddText("Texts/Hello", "replaced");
    resources.AddText("Texts/Other", "other");
    EXPECT_EQ(resources.LoadText("Texts/Hello"), "replaced");
    EXPECT_EQ(resources.LoadText("Texts\\Other"), "other");
    EXPECT_EQ(before, "hello") << "a view handed out must outlive later additions";
    // Paths come back sorted, and the replaced text is listed once.
    EXPECT_EQ(resources.Paths(), (std::vector<std::string>{"DataConfig/T", "Texts/Hello", "Texts/Other"}));
    EXPECT_TRUE(log.lines.empty());
}

TEST(Resources, PathsAreNormalisedOrRefused) {
    struct Case {
        const char* path;
        const char* normal;  // null: refused
    };
    // Empty and "." segments drop out, and ".." removes the segment before it: a/x/../b becomes
    // a/b. With nothing left to remove the path is refused, as in a/../../x. So are absolute
    // paths, paths with a colon, and those that shrink to nothing, such as a/.. itself.
    const Case cases[] = {
        {"DataConfig/EnemyHp", "DataConfig/EnemyHp"},
        {"a/./b", "a/b"},
        {"./a", "a"},
        {"DataConfig\\EnemyHp", "DataConfig/EnemyHp"},
        {"a//b/", "a/b"},
        {"a/x/../b", "a/b"},
        {"a\\.\\x\\..\\b", "a/b"},
        {"../x", nullptr},
        {"a/../../x", nullptr},
        {"a//..//..//x", nullptr},
        {"..\\x", nullptr},
        {"/etc/passwd", nullptr},
        {"\\x", nullptr},
        {"//server/x", nullptr},
        {"C:/x", nullptr},
        {"file:x", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"a/..", nullptr},
        {"/", nullptr},
    };
    for (const auto& c : cases) {
        auto normal = Resources::NormalisePath(c.path);
        if (c.normal)
            EXPECT_EQ(normal, std::string(c.normal)) << c.path;
        else
            EXPECT_EQ(normal, std::nullopt) << c.path;
    }
}

TEST(Resources, AnEscapingPathIsRefusedWithALogLineEvenWhenTheNameExists) {
    Resources resources;
    // A text named x exists, so dropping the leading part of ../x or /x and looking up the rest
    // would find it. Getting nothing shows the path was refused.
    resources.AddText("x", "inside");
    WarningLog log;
    EXPECT_EQ(resources.LoadText("../x"), std::nullopt);
    EXPECT_EQ(resources.LoadText("/x"), std::nullopt);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.Mentions("'../x'"));
    EXPECT_TRUE(log.Mentions("'/x'"));
    EXPECT_FALSE(resources.Contains("../x"));

    resources.AddText("../y", "escapes");
    // Two lines became three: Contains answered without logging, and the refused AddText logged
    // once.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(resources.Paths(), (std::vector<std::string>{"x"}));
}

TEST(Resources, AMissingResourceLogsItsNameAndGivesNothing) {
    Resources resources;
    resources.Mount(kFiles);
    WarningLog log;
    EXPECT_EQ(resources.LoadText("DataConfig/Nope"), std::nullopt);
    EXPECT_TRUE(log.Mentions("DataConfig/Nope"));

    XmlTable table = resources.LoadXmlTable("DataConfig/Gone");
    // A missing table can still be used as an empty one, so callers may loop over it without a
    // check.
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.root, "");
    EXPECT_TRUE(log.Mentions("DataConfig/Gone"));
    EXPECT_FALSE(resources.Contains("DataConfig/Nope"));
}

TEST(Resources, XmlTableRecordsAreTheRootsChildElementsInOrder) {
    Resources resources;
    resources.AddText("DataConfig/EnemyHp", R"(<?xml version="1.0" encoding="utf-8"?>
<!-- balance: tune later -->
<EnemyHps>
  <EnemyHp level="1" factor="1.0" name="first"/>
  <!-- <EnemyHp level="99"/> -->
  loose text
  <Other b="x" a="y"/>
  <EnemyHp level="3"><Nested level="4"/></EnemyHp>
</EnemyHps>)");
    WarningLog log;
    // The extra ./ shows that tables go through the same path normalisation as texts.
    XmlTable table = resources.LoadXmlTable("DataConfig/./EnemyHp");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(table.root, "EnemyHps");
    // The records are EnemyHp, Other and EnemyHp. The commented-out element, the loose text and
    // the nested element do not count.
    ASSERT_EQ(table.size(), 3u);

    EXPECT_EQ(table[0].Name(), "EnemyHp");
    EXPECT_EQ(table[0].Get("name"), "first");
    EXPECT_EQ(table[0].GetInt("level"), 1);
    // Get returns the same for an absent field as for a blank one; Has tells them apart.
    EXPECT_EQ(table[0].Get("absent"), "");
    EXPECT_FALSE(table[0].Has("absent"));

    EXPECT_EQ(table[1].Name(), "Other");
    // Fields keep the order of the file, b before a, and are not sorted by name.
    EXPECT_EQ(table[1].Fields(), (std::vector<XmlRecord::Field>{{"b", "x"}, {"a", "y"}}));
    EXPECT_EQ(table[2].GetInt("level"), 3) << "a nested element is not a record";
}

TEST(Resources, MalformedXmlLogsTheResourceAndParserErrorAndGivesAnEmptyTable) {
    const struct {
        const char* text;
        const char* error;  // part of pugixml's description
    } cases[] = {
        {"<Ts><T a=\"1\"></Ts>", "mismatch"},
        {"<Ts><T a=1/></Ts>", "attribute"},
        {"<!-- only a comment -->", "document element"},
        {"", "document element"},
    };
    for (const auto& c : cases) {
        Resources resources;
        resources.AddText("DataConfig/Broken", c.text);
        WarningLog log;
        XmlTable table = resources.LoadXmlTable("DataConfig/Broken");
        EXPECT_TRUE(table.empty()) << c.text;
        // This stops the test when the count is wrong, because the checks below read the first
        // line.
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        EXPECT_TRUE(log.Mentions("'DataConfig/Broken'")) << log.lines[0];
        // Only a fragment of the parser's message is compared, so its full wording may change.
        EXPECT_TRUE(log.Mentions(c.error)) << log.lines[0];
        EXPECT_TRUE(log.Mentions("offset")) << log.lines[0];
    }
}

TEST(XmlRecord, NumbersParseLocaleFreeAndABadOneLogsAndGivesTheDefault) {
    XmlRecord record;
    const struct {
        const char* text;
        int asInt;      // read with default -1
        float asFloat;  // read with default -1
    } cases[] = {
        {"12", 12, 12.0f}, {" 7\t", 7, 7.0f}, {"+5", 5, 5.0f}, {"-3", -3, -3.0f},
        {"", -1, -1.0f},   // a blank cell is the default, silently
        {"   ", -1, -1.0f},
    };
    {
        // One log spans the whole loop, so a warning from any of these cells, blank ones included,
        // fails the check after it.
        WarningLog log;
        for (const auto& c : cases) {
            record = XmlRecord("Row", "DataConfig/Numbers", 7);
            record.Add("v", c.text);
            EXPECT_EQ(record.GetInt("v", -1), c.asInt) << "'" << c.text << "'";
            EXPECT_EQ(record.GetFloat("v", -1.0f), c.asFloat) << "'" << c.text << "'";
        }
        EXPECT_TRUE(log.lines.empty());
    }

    const struct {
        const char* text;
        float value;
    } floats[] = {{"1.5", 1.5f}, {"-0.25", -0.25f}, {".5", 0.5f}, {"1e2", 100.0f}, {"+2.5", 2.5f}};
    for (const auto& f : floats) {
        record = XmlRecord("Row", "DataConfig/Numbers", 7);
        record.Add("v", f.text);
        EXPECT_EQ(record.GetFloat("v"), f.value) << f.text;
    }

    // Bad text is a table fault worth a line naming table, record and field, for both readers.
    for (const char* bad : {"12abc", "abc", "1,5", "--1", "+-1", "nan", "inf", "1e99"}) {
        record = XmlRecord("Row", "DataConfig/Numbers", 7);
        record.Add("hp", bad);
        // A new log for each value shows that a single read writes exactly one line.
        WarningLog log;
        EXPECT_EQ(record.GetFloat("hp", 4.0f), 4.0f) << bad;
        ASSERT_EQ(log.lines.size(), 1u) << bad;
        EXPECT_TRUE(log.Mentions("DataConfig/Numbers")) << log.lines[0];
        EXPECT_TRUE(log.Mentions("'hp'")) << log.lines[0];
        EXPECT_TRUE(log.Mentions(bad)) << log.lines[0];
    }
    // 1.5 is a good float but no whole number, 99999999999 is past the 32-bit limit of 2147483647,
    // and 0x10 is read neither as 0 nor as 16.
    for (const char* bad : {"1.5", "12abc", "99999999999", "0x10"}) {
        record = XmlRecord("Row", "DataConfig/Numbers", 7);
        record.Add("hp", bad);
        WarningLog log;
        EXPECT_EQ(record.GetInt("hp", 4), 4) << bad;
        EXPECT_EQ(log.lines.size(), 1u) << bad;
    }

    WarningLog log;
    EXPECT_EQ(XmlRecord("Row").GetInt("missing", 9), 9);
    EXPECT_EQ(XmlRecord("Row").GetFloat("missing", 9.5f), 9.5f);
    EXPECT_TRUE(log.lines.empty()) << "an absent field is normal, not a fault";
}

TEST(XmlRecord, TheFirstOfTwoSameNamedFieldsWins) {
    XmlRecord record("Row");
    record.Add("a", "1");
    record.Add("a", "2");
    // Lookup stops at the first match, while the list of fields keeps both entries.
    EXPECT_EQ(record.GetInt("a"), 1);
    EXPECT_EQ(record.Fields().size(), 2u);
}
