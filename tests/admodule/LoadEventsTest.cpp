/*
 * Checks how platform messages are decoded and what they then do to the module. The first test
 * feeds raw text to the parser; the EventsTest cases post messages through the host bridge, as the
 * platform would, and look at play results, ready lists, load requests, warnings and analytics
 * events. Each of those cases begins with Ready, which leaves one video unit loaded.
 */
#include "admodule/DataHelper.h"
#include "admodule/ILoader.h"
#include "admodule/InternalHelper.h"
#include "admodule/LoadEvents.h"
#include "tests/admodule/AdFixture.h"

#include <gtest/gtest.h>

using namespace adtest;

TEST(LoadEventsParse, TextsOfEveryShapeDecodeWithTheirDefaults) {
    struct Case {
        const char* text;
        std::string channel, unit;
        int type, pool, code;
        std::string msg;
    };
    // Without a revert object both types are 0, but an empty revert object gives -1 for each.
    // Numbers and text convert both ways: "8" becomes 8, 3.0 becomes 3, and a msg of 5 becomes
    // "5".
    const std::vector<Case> cases = {
        {"", "", "", 0, 0, 0, ""},
        {"not json", "", "", 0, 0, 0, ""},
        {"[1,2]", "", "", 0, 0, 0, ""},
        {R"({"code":7,"msg":"m"})", "", "", 0, 0, 7, "m"},
        {R"({"revert":"text","code":"8"})", "", "", 0, 0, 8, ""},
        {R"({"revert":{}})", "", "", -1, -1, 0, ""},
        {R"({"revert":{"channel":"c","unit":"u","unitType":"1","pool":2},"code":3.0,"msg":5})", "c", "u", 1, 2, 3, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const EventData d = LoadEvents::parse(c.text);
        EXPECT_EQ(d.channel, c.channel);
        EXPECT_EQ(d.unit, c.unit);
        EXPECT_EQ(ToInt(d.type), c.type);
        EXPECT_EQ(ToInt(d.poolType), c.pool);
        EXPECT_EQ(d.code, c.code);
        EXPECT_EQ(d.message, c.msg);
    }
}

namespace {

class EventsTest : public AdTest {
protected:
    // Only v reports success, so it is ready, while s in pool 3 has been requested and not
    // answered.
    void Ready() {
        Start(Config({{1, {"p|a|k|v|1|99|5"}}, {3, {"p|a|k|s|3|99|5"}}}, {}, 1));
        Event("onLoadSuccess", AdType::Video, "p", "v");
    }
    // Compares the whole entry with an empty action, so a longer event name that merely begins
    // with this one is not counted.
    int Sent(const std::string& name) {
        int n = 0;
        for (const auto& f : plat->firebase) n += f == name + "|";
        return n;
    }
};

}  // namespace

TEST_F(EventsTest, APlayResultCarriesThePositionOfTheUnitsLatestShow) {
    Ready();
    std::vector<int> positions;
    State().PlayResultEvent.Subscribe([&](bool, int position, const EventData&) { positions.push_back(position); });
    Event("onPlaySuccess", AdType::Video, "p", "v");  // never shown in this process
    Event("onLoadSuccess", AdType::Video, "p", "v");  // (the result took it out of the ready list)
    // This show gives v its position; the result that follows must carry -9, where the earlier one
    // had 0 for want of any show.
    ASSERT_EQ(KAdsAPI::ShowAd(-9, nullptr), AdStatus::PLAYING);
    Event("onPlaySuccess", AdType::Video, "p", "v");
    EXPECT_EQ(positions, (std::vector<int>{0, -9}));
}

TEST_F(EventsTest, UnknownMessagesAndForeignUnitsLeaveOneLineAndChangeNothing) {
    Ready();
    // A copy, so the comparison at the end sees any unit added, removed or reordered.
    const auto readyBefore = State().loader->Readys;
    const std::size_t loadsBefore = plat->loads.size();
    struct Case {
        const char* method;
        std::string text;
    };
    // In turn: an unknown method, a known method without an echo, an echo whose channel x is not
    // configured although unit v is, and text that is not JSON.
    for (const Case& c : {Case{"onWhatever", "{}"}, Case{"onLoadSuccess", R"({"code":0})"},
                          Case{"onLoadSuccess", R"({"revert":{"channel":"x","unit":"v","unitType":1,"pool":1}})"},
                          Case{"onClose", "garbage"}}) {
        SCOPED_TRACE(c.method + std::string(" ") + c.text);
        // Cleared for each message, so the count of one holds for every case on its own.
        warnings.clear();
        Post(c.method, c.text);
        EXPECT_EQ(warnings.size(), 1u);
    }
    EXPECT_EQ(State().loader->Readys, readyBefore);
    EXPECT_EQ(plat->loads.size(), loadsBefore) << "no load pass for what is not ours";
}

TEST_F(EventsTest, FirstDayVideoMilestonesAreSentOnceEach) {
    Ready();
    for (int i = 1; i <= 8; ++i) {
        Event("onPlaySuccess", AdType::Video, "facebook", "v");  // not a configured unit: not counted
        // Counting follows the results alone: no show and no load success is sent between rounds.
        // After eight rounds the count is 8, which passes the marks at 3 and 7 but not the one at
        // 10.
        Event("onPlaySuccess", AdType::Video, "p", "v");
        Event("onPlaySuccess", AdType::ScreenVideo, "p", "s");  // another pool: not counted
        if (i == 2) EXPECT_EQ(Sent("VideoLike"), 0);
        if (i == 3) EXPECT_EQ(Sent("VideoLike"), 1) << "the third counted video";
    }
    EXPECT_EQ(Sent("VideoLike"), 1);
    EXPECT_EQ(Sent("VideoFirstDayCount_7"), 1);
    EXPECT_EQ(Sent("VideoFirstDayCount_10"), 0);
    EXPECT_EQ(DataHelper::GetInt("video_success_times__", 0), 8);
    // The facebook results named a unit outside the configuration, so the separate counter for
    // that channel stays at 0 as well.
    EXPECT_EQ(DataHelper::GetInt("fb_video_success_times__", 0), 0);
    // The day after the start no more counting.
    driver.AdvanceRealTime(2 * 86400.0);
    Event("onPlaySuccess", AdType::Video, "p", "v");
    EXPECT_EQ(DataHelper::GetInt("video_success_times__", 0), 8);
}
