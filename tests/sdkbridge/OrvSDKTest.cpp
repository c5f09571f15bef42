/*
 * Tests the OrvSDK layer in both of its modes: in the editor, where ads and user services answer
 * at once with fixed results, and as a device, where calls go to a recording host and answers come
 * back as posted messages. BridgeTest starts in editor mode, so a device test calls AsDevice
 * before Init. Posted messages wait in the bridge until Frames runs, then reach SDKCallbackInf or
 * a receiver made for one request, which passes them on to the game's callbacks.
 */
#include "sdkbridge/OrvSDK.h"

#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/DefaultSDKCallback.h"
#include "sdkbridge/IUser.h"
#include "sdkbridge/OrvControl.h"
#include "sdkbridge/SDKCallbackInf.h"
#include "sdkbridge/User.h"
#include "tests/sdkbridge/BridgeFixture.h"

#include <gtest/gtest.h>

using namespace bulwark::sdk;
using testutil::BridgeTest;

namespace {

// Keeps the last answer and counts how many came. Callback captures this, so the object must stay
// in place until the answer has arrived. A refusal shows in code and a success in ok, because
// those then differ from the starting values.
struct AdAnswer {
    int calls = 0;
    bool ok = false;
    PushType kind = PushType::AD;
    AdPlayResultCode code = AdPlayResultCode::Success;
    AdResultCallback Callback() {
        return [this](bool o, PushType k, AdPlayResultCode c, int) {
            ++calls;
            ok = o;
            kind = k;
            code = c;
        };
    }
};

}  // namespace

TEST_F(BridgeTest, InitRunsOncePerProcessAndStampsTheFirstDay) {
    // Set before Init, because Init stores the current day as the first day and the test compares
    // that with today.
    engine.GetClock().SetWallClock(1709800000.0);  // 7 March 2024 (UTC), midday in most zones
    const std::string today = OrvSDK::TodayStamp();
    EXPECT_FALSE(OrvSDK::IsInitialised());
    // A null callback makes Init install a DefaultSDKCallback, so GetInf still has an object to
    // return.
    OrvSDK::Init(nullptr);
    EXPECT_TRUE(OrvSDK::IsInitialised());
    EXPECT_NE(dynamic_cast<DefaultSDKCallback*>(OrvSDK::GetInf()), nullptr);
    EXPECT_EQ(engine.GetPrefs().GetString("first_open_day_"), today);
    EXPECT_TRUE(OrvSDK::isFirstOpenDay());

    auto mine = std::make_shared<testutil::RecordingCallback>();
    OrvSDK::Init(mine);  // ignored: the default stays
    EXPECT_NE(dynamic_cast<DefaultSDKCallback*>(OrvSDK::GetInf()), nullptr);
    // The receiver of the platform's own messages exists once and survives scene changes.
    int receivers = 0;
    // The comparison adds 0 or 1, so the sum is the number of objects with this name; if the
    // second Init had built another, it would be 2.
    engine.ForEachObject([&](engine::GameObject& go) { receivers += go.GetName() == SDKCallbackInf::kObjectName; });
    EXPECT_EQ(receivers, 1);
    EXPECT_EQ(&engine.GetScenes().GetPersistentScene(), engine.Find(SDKCallbackInf::kObjectName)->GetScene());

    // Only the clock moves; the stored day stays as it was, so the two no longer match.
    driver.AdvanceRealTime(2 * 86400.0);
    EXPECT_FALSE(OrvSDK::isFirstOpenDay());
}

TEST_F(BridgeTest, TheEditorAnswersEveryAdAtOnceAndRefusesTheBanner) {
    AdAnswer before;
    OrvSDK::ShowAdAndVideo(-5, before.Callback());  // before Init: refused at once
    EXPECT_EQ(before.calls, 1);
    EXPECT_FALSE(before.ok);
    EXPECT_EQ(before.code, AdPlayResultCode::Unknown);

    OrvSDK::Init(std::make_shared<testutil::RecordingCallback>());
    struct Case {
        int position;
        PushType kind;
    };
    // A negative position asks for a video, as -3 does, while 2 and 0 ask for an ad. Each AdAnswer
    // lives for one pass of the loop, so the answer has to come inside the call.
    for (Case c : {Case{-3, PushType::Video}, Case{2, PushType::AD}, Case{0, PushType::AD}}) {
        AdAnswer a;
        OrvSDK::ShowAdAndVideo(c.position, a.Callback());
        EXPECT_EQ(a.calls, 1) << c.position;
        EXPECT_TRUE(a.ok);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.code, AdPlayResultCode::Success);
    }
    int banners = 0;
    // Starts as true, so the false expected below can only come from the callback.
    bool shown = true;
    OrvSDK::ShowBanner(100, false, [&](bool s) {
        ++banners;
        shown = s;
    });
    EXPECT_EQ(banners, 1);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(OrvSDK::IsAdOnScreen());
    // The editor's user services answer their test values.
    EXPECT_EQ(OrvSDK::user()->getUid(), "123456789");
    EXPECT_EQ(OrvSDK::user()->getNeverReadMailNum(), 1);
    int codes = 0;
    OrvSDK::user()->getCDKey("ANY", [&](const std::optional<std::string>& text, const std::optional<ORewardList>& items) {
        ++codes;
        // Comparing with a string also demands that the optional holds one, as an empty optional
        // would not be equal. The editor thus delivers a text but no items.
        EXPECT_EQ(text, std::string());
        EXPECT_FALSE(items.has_value());
    });
    EXPECT_EQ(codes, 1);
}

TEST_F(BridgeTest, ServerParametersComeFromTheRemoteSourceThenThePackList) {
    AsDevice();
    auto cb = std::make_shared<testutil::RecordingCallback>();
    OrvSDK::Init(cb);
    auto* inf = engine.Find(SDKCallbackInf::kObjectName)->GetComponent<SDKCallbackInf>();
    // Values are handed out as text whatever their JSON type: the number 1 reads as "1" and the
    // object under b as compact JSON. Looking up the empty key gives the default, although the
    // message has a value for it.
    engine.Get<engine::HostBridge>().Post(SDKCallbackInf::kObjectName, "onGotPackListData",
                                          R"({"param":{"a":1,"b":{"c":2},"":3,"n":"0","neg":"-3","txt":"x"}})");
    int events = 0;
    // Registered after the message was posted but still in time, because delivery waits for the
    // next frame.
    OrvSDK::AddGotPackageListDataHandler([&](const std::string&) { ++events; });
    Frames(1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(OrvSDK::GetServerParamS("a", "d"), "1");
    EXPECT_EQ(OrvSDK::GetServerParamS("b", "d"), R"({"c":2})");
    EXPECT_EQ(OrvSDK::GetServerParamS("", "d"), "d");
    EXPECT_EQ(OrvSDK::GetServerParamS("missing", "d"), "d");
    EXPECT_TRUE(OrvSDK::GetServerParamB("a", false));
    // An integer decides the flag whatever the default says: 1 gives true, while 0 and -3 give
    // false.
    EXPECT_FALSE(OrvSDK::GetServerParamB("n", true));
    EXPECT_FALSE(OrvSDK::GetServerParamB("neg", true));
    EXPECT_TRUE(OrvSDK::GetServerParamB("txt", true));  // not an integer: the default
    EXPECT_EQ(OrvSDK::GetServerParamI("a", 9), 1);
    EXPECT_EQ(OrvSDK::GetServerParamI("txt", 9), 9);
    // A non-empty remote value wins; an empty one counts as absent.
    host->answers["getRemoteStringParam"] = std::string("remote");
    EXPECT_EQ(OrvSDK::GetServerParamS("a", "d"), "remote");
    host->answers["getRemoteStringParam"] = std::string("");
    EXPECT_EQ(OrvSDK::GetServerParamS("a", "d"), "1");
    // An empty pack list still raises the event and keeps the parameters.
    inf->onGotPackListData("");
    // The method was called directly and not posted, so the second event is there without running
    // a frame.
    EXPECT_EQ(events, 2);
    EXPECT_EQ(OrvSDK::GetServerParamS("a", "d"), "1");
}

TEST_F(BridgeTest, PlatformMessagesReachTheGameAndBadOnesAreIgnored) {
    AsDevice();
    auto cb = std::make_shared<testutil::RecordingCallback>();
    OrvSDK::Init(cb);
    auto& bridge = engine.Get<engine::HostBridge>();
    const char* r = SDKCallbackInf::kObjectName;
    // Nine posts in one frame lead to five entries in heard, in posting order. The text "four" is
    // not a number and "12" lacks the part after an underscore, so neither leaves an entry.
    bridge.Post(r, "onMailCountChanged", "4");
    bridge.Post(r, "onMailCountChanged", "four");
    bridge.Post(r, "UseUIMode", "2");
    bridge.Post(r, "jumpPage", "shop");
    bridge.Post(r, "reduceUserItems", "12");
    bridge.Post(r, "reduceUserItems", "12_3");
    bridge.Post(r, "onGotCDKey", R"({"status":0})");
    bridge.Post(r, "giveUserReward", "not json");
    bridge.Post(r, "noSuchMessage", "");
    Frames(1);
    EXPECT_EQ(cb->heard, (std::vector<std::string>{"mail 4", "mode 2", "jump shop", "data 12_3", "tip Invalid Code"}));
    ASSERT_EQ(cb->items.size(), 1u);
    // The text 12_3 is split at the underscore into 12 and 3. It carries no type number, so the
    // third field is 0 and the type is ConsumeItem.
    EXPECT_EQ(cb->items[0], (ORewardItem{12, 3, 0, ORewardType::ConsumeItem}));
}

TEST_F(BridgeTest, GiftCodeAnswersBecomeRewardsOrNothing) {
    struct Case {
        const char* answer;
        bool delivered;
    };
    // Only the first answer has status 1 together with a data list. The others lack one of the two
    // or are not a JSON object, and must still call back once, with both values empty.
    const Case cases[] = {
        {R"({"status":1,"data":["1_5_100","3_0_1","3_7_1","9_2_2","2_x_3"]})", true},
        {R"({"status":0,"data":["1_5_100"]})", false},
        {R"({"status":"0","data":["1_5_100"]})", false},
        {R"({"status":1})", false},
        {"", false},
        {"[1,2]", false},
    };
    for (const Case& c : cases) {
        int calls = 0;
        std::optional<ORewardList> items;
        std::optional<std::string> text;
        IUser::callCDKeyCallback(c.answer, [&](const std::optional<std::string>& t, const std::optional<ORewardList>& i) {
            ++calls;
            text = t;
            items = i;
        });
        EXPECT_EQ(calls, 1) << c.answer;
        EXPECT_EQ(items.has_value(), c.delivered) << c.answer;
        EXPECT_EQ(text.has_value(), c.delivered) << c.answer;
    }
    int calls = 0;
    ORewardList items;
    // This case is known to deliver, so the items are read without a check.
    IUser::callCDKeyCallback(cases[0].answer, [&](const auto&, const std::optional<ORewardList>& i) { items = *i; });
    // An entry holds the type number first, then the two numbers that open the reward; the type
    // number itself is kept as the third field. So 1_5_100 becomes 5, 100, 1. Type 3 unlocks
    // levels when the next number is 0 but adds an item when it is 7. Type 9 has no meaning here,
    // yet its entry is kept as Unknown, and the x that cannot be read as a number becomes 0.
    const ORewardList expected{{5, 100, 1, ORewardType::AddItem},
                               {0, 1, 3, ORewardType::UnlockNextLevels},
                               {7, 1, 3, ORewardType::AddItem},
                               {2, 2, 9, ORewardType::Unknown},
                               {0, 3, 2, ORewardType::UpgradeItem}};
    EXPECT_EQ(items, expected);
    (void)calls;
}

TEST_F(BridgeTest, OnADeviceTheGiftCodeReceiverAnswersOnce) {
    AsDevice();
    OrvSDK::Init(std::make_shared<testutil::RecordingCallback>());
    int calls = 0;
    OrvSDK::user()->getCDKey("CODE", [&](const auto& text, const auto& items) { ++calls; });
    ASSERT_FALSE(host->calls.empty());
    const std::string call = host->calls.back();
    ASSERT_TRUE(call.starts_with("OrvAccount.getCDKeyWithCallback(\"CODE\", \"SDK_CDKEY_RESULT__"));
    // Cuts the receiver name out of the recorded call, from its prefix to the last quote, because
    // only the prefix is known beforehand. The answer has to be posted to exactly this name.
    const std::string receiver = call.substr(call.find("SDK_CDKEY"), call.rfind('"') - call.find("SDK_CDKEY"));
    auto& bridge = engine.Get<engine::HostBridge>();
    bridge.Post(receiver, "OnResult", R"({"status":1,"data":["1_1_1"]})");
    // Posted before a frame has run, so both answers are waiting together. The first must use up
    // the receiver, leaving the second without effect.
    bridge.Post(receiver, "OnResult", R"({"status":1,"data":["1_1_1"]})");
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bridge.HasReceiver(receiver));
}

TEST_F(BridgeTest, StructuredLogsReachThePlatformFieldByField) {
    AsDevice();
    OrvSDK::Init(std::make_shared<testutil::RecordingCallback>());
    // Each block starts with an empty record, since CallsTo would otherwise also return the calls
    // of the log before.
    host->calls.clear();
    // Fractions are cut toward zero: 12.9 becomes 12 and -3.7 becomes -3, where rounding down
    // would give -4. The comparison covers the order too: initLogT comes first, the setters
    // follow, and sendLog with the same number ends the log.
    OrvSDK::SendGameOverLog(true, 0, -3.7f, 12.9f, 0, 0);
    EXPECT_EQ(host->CallsTo("OrvLog"),
              (std::vector<std::string>{"initLogT(1)", "setDeathScore(12)", "setDeathDistance(-3)", "setDeathRoadName(3)",
                                        "setDeathRevieveCount(0)", "setDeathCoinCollection(0)", "setDeathGameTime(0)",
                                        "setDeathResult(1)", "sendLog(1)"}));
    host->calls.clear();
    // The arguments reach the setters in another order than they are passed: 20 is the diamond
    // number, 2 the card number, 7 the item id and 3 the path.
    OrvSDK::SendConsumeLog(false, 20, 2, 7, 3);
    EXPECT_EQ(host->CallsTo("OrvLog"),
              (std::vector<std::string>{"initLogT(2)", "setConsumeHeroId(\"4_7\")", "setConsumeCardNum(2)", "setConsumeItemId(7)",
                                        "setConsumeDiamondNum(20)", "setConsumePath(3)", "setConsumeMaxLevel(50)", "sendLog(2)"}));
    host->calls.clear();
    // False is sent as page type 2, and an empty remark is still passed on instead of being
    // skipped.
    OrvSDK::SendPageLog(false, "a", "b", "");
    EXPECT_EQ(host->CallsTo("OrvLog"), (std::vector<std::string>{"initLogT(8)", "setPageType(2)", "setPageFrom(\"a\")",
                                                                 "setPageTo(\"b\")", "setPageRemark(\"\")", "sendLog(8)"}));
    host->calls.clear();
    // Goes out as a single call to OrvAnalytics, without initLogT and sendLog around it, and false
    // arrives as 0.
    OrvSDK::SendStreamEvent("UnlockNewPlant", "UnLockNewPlantLevel:7", false);
    EXPECT_EQ(host->CallsTo("OrvAnalytics"), (std::vector<std::string>{"sendStreamEvent(\"UnlockNewPlant\", \"UnLockNewPlantLevel:7\", 0)"}));
}

TEST_F(BridgeTest, ModuleChoiceIsMadeOnceFromTheEditorFlag) {
    EXPECT_TRUE(OrvControl::IsEditor());
    // Fetched while the flag is still true; getting the same pointer after the change shows that
    // the flag is not read again. A device test must therefore change the flag before it first
    // uses the bridge.
    IUser* first = OrvControl::getUserImpl();
    engine.Get<engine::Application>().isEditor = false;  // too late: the choice stands
    EXPECT_EQ(OrvControl::getUserImpl(), first);
    EXPECT_TRUE(OrvControl::IsEditor());
}

TEST_F(BridgeTest, SecretsAreBlankedInLogLines) {
    // Only the values of appKey and cdkey are replaced; the rest of the line, unit included, stays
    // as it was. Mask keeps nothing but the length, which is 6 for the word used here.
    EXPECT_EQ(BridgeLog::Redact(R"({"appKey":"k-123","unit":"u","cdkey":"GIFT"})"), R"({"appKey":"***","unit":"u","cdkey":"***"})");
    EXPECT_EQ(BridgeLog::Mask("secret"), "<6 chars>");
}
