/*
 * Tests the SDK bridge in both directions. Calls made through OrvSDK, User, LogSender and
 * GameEvents are compared with the text that RecordingHost stores. Platform messages are imitated
 * with HostBridge::Post followed by some frames, and their effect is read from RecordingCallback,
 * BridgeState or a Heard. Tests that need a device call AsDevice before OrvSDK::Init, because Init
 * itself already talks to the host. The last test builds its own engines instead of using the
 * fixture, since it needs two in a row over one preferences file.
 */
#include "engine/core/Log.h"
#include "sdkbridge/GameEvents.h"
#include "sdkbridge/IPush.h"
#include "sdkbridge/LogSender.h"
#include "sdkbridge/OnStringResult.h"
#include "sdkbridge/OrvControl.h"
#include "sdkbridge/OrvSDK.h"
#include "sdkbridge/SDKCallbackInf.h"
#include "sdkbridge/SDKLinkUI.h"
#include "sdkbridge/User.h"
#include "tests/sdkbridge/BridgeFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

using namespace bulwark::sdk;
using testutil::BridgeTest;

namespace {

// What a callback heard, as one text: "" when it was never called, else each answer joined.
struct Heard {
    // Answers are joined with " | ", so two calls with true read "true | true". A wrong value and
    // a repeated call both show up in a text comparison.
    std::string text;
    // Kept beside the text so that a test can require silence or at most one call without parsing
    // the text.
    int calls = 0;
    void Add(const std::string& s) {
        // The post-increment does two jobs: it counts the call and leaves out the separator before
        // the first answer, when the old count is still 0.
        text += (calls++ ? " | " : "") + s;
    }
    // Writes the four arguments in the order success, kind, code, extra, with the enums as
    // numbers. A failure with kind 1 and code 7 reads "false,1,7,0". The returned callback holds
    // this Heard by pointer, so the Heard must outlive every use of it; the same goes for the
    // other three factories.
    AdResultCallback Ad() {
        return [this](bool ok, PushType kind, AdPlayResultCode code, int extra) {
            Add(std::string(ok ? "true" : "false") + "," + std::to_string(static_cast<int>(kind)) + "," +
                std::to_string(static_cast<int>(code)) + "," + std::to_string(extra));
        };
    }
    BoolCallback Bool() {
        return [this](bool b) { Add(b ? "true" : "false"); };
    }
    // The quotes separate an empty answer from no answer: a callback given an empty string leaves
    // '' in the text, while one that was not called leaves nothing.
    StringCallback Text() {
        return [this](const std::string& s) { Add("'" + s + "'"); };
    }
    std::function<void(int)> Int() {
        return [this](int v) { Add(std::to_string(v)); };
    }
};

// Keeps the warning lines the bridge writes while it lives.
struct LogLines {
    // The sink writes into this object through the captured pointer, so the object has to stay at
    // its address until the destructor removes the sink. Lines logged before construction are not
    // seen, which lets a test limit its count to one step by where it declares the object.
    LogLines() {
        id = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            // The line arrives as a view, so a string copy is stored; the view need not stay valid
            // after the sink returns.
            if (level >= engine::LogLevel::Warning) lines.emplace_back(line);
        });
    }
    // Must run before the captured object is gone, otherwise the next log line would be written
    // into a dead vector.
    ~LogLines() { engine::Log::RemoveSink(id); }
    // Counts matching lines, not matches: a line that contains the part twice still adds 1,
    // because the comparison is added as 0 or 1.
    [[nodiscard]] int Count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    int id = 0;
    std::vector<std::string> lines;
};

}  // namespace

// Before Init the sections exist but nothing is started: every operation answers its
// fallback (in the editor the stubs' and the ad module's editor answers, on a device those
// of a bridge whose classes are not attached yet), and a callback is called once or never.
namespace {

// One operation with its expected outcome on both platforms. RunBeforeInit joins the direct answer
// and the heard text with a slash: "4/" is an answer of 4 and a silent callback, "/false" is a
// callback given false and no direct answer, and "/" means neither gave anything.
struct BeforeInitCase {
    const char* name;
    // Returns the direct answer as text, or an empty string when the operation reports through a
    // callback only. Callbacks must be made from the Heard passed in, as that is the one compared.
    std::function<std::string(Heard&)> run;
    std::string editor;  ///< the answer, then what the callback heard ("" = never called)
    std::string device;
};

// Holds the expectations for both platforms in one table, so an operation added to the facade
// needs one row here to be covered by both tests.
std::vector<BeforeInitCase> BeforeInitCases() {
    using Case = BeforeInitCase;
    // Gives words instead of the 1 and 0 that std::to_string would give for a bool. The rows
    // capture it by value because they run after this function has returned.
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    // Where the two columns differ, the editor reports success or readiness and the device does
    // not: canPlayToday is true against false, and uploadRankScore answers an empty text against
    // staying silent. delPush with an empty list answers 0 on both, while with ids it stays silent
    // on both.
    return {
        {"ShowAdAndVideo video", [](Heard& h) { OrvSDK::ShowAdAndVideo(-5, h.Ad()); return std::string(); }, "/false,1,7,0", "/false,1,7,0"},
        {"ShowAdAndVideo interstitial", [](Heard& h) { OrvSDK::ShowAdAndVideo(2, h.Ad()); return std::string(); }, "/false,0,7,0", "/false,0,7,0"},
        {"ShowBanner", [](Heard& h) { OrvSDK::ShowBanner(100, false, h.Bool()); return std::string(); }, "/false", "/false"},
        {"ShowBanner bottom", [](Heard& h) { OrvSDK::ShowBanner(100, h.Bool()); return std::string(); }, "/false", "/false"},
        {"ShowFloatIcon", [](Heard& h) { OrvSDK::ShowFloatIcon(4, 10, 20, h.Ad()); return std::string(); }, "/false,0,7,0", "/false,0,7,0"},
        {"GetBannerHeight", [](Heard&) { return std::to_string(OrvSDK::GetBannerHeight()); }, "0/", "0/"},
        {"HasBannerShow", [b](Heard&) { return b(OrvSDK::HasBannerShow()); }, "false/", "false/"},
        {"hasAdType", [b](Heard&) { return b(OrvSDK::hasAdType(PushType::OrvWall)); }, "true/", "true/"},
        {"canPlayToday", [b](Heard&) { return b(OrvSDK::canPlayToday(1, PushType::AD)); }, "true/", "false/"},
        {"checkIsVideoReady", [](Heard& h) { OrvSDK::checkIsVideoReady(h.Bool()); return std::string(); }, "/true", "/false"},
        {"checkIsScreenAdReady", [](Heard& h) { OrvSDK::checkIsScreenAdReady(1, h.Bool()); return std::string(); }, "/true", "/false"},
        {"checkCanDisplayVideoEnter", [b](Heard&) { return b(OrvSDK::checkCanDisplayVideoEnter(-2)); }, "true/", "false/"},
        {"getVideoDisplayPosInfo", [](Heard&) { return std::to_string(OrvSDK::getVideoDisplayPosInfo().size()); }, "1/", "1/"},
        {"ShowNative", [](Heard& h) { OrvSDK::ShowNative(1, 0, 0, 100, h.Bool(), 0); return std::string(); }, "/false", "/false"},
        {"ShowNativeHorizontalCenter", [](Heard& h) { OrvSDK::ShowNativeHorizontalCenter(1, 0, 100, h.Bool(), 0); return std::string(); }, "/false", "/false"},
        {"ShowNative2", [](Heard& h) { OrvSDK::ShowNative2(1, 0, 0, 9, 9, h.Bool(), 0); return std::string(); }, "/", "/"},
        {"canShowMoreGame", [b](Heard&) { return b(OrvSDK::canShowMoreGame()); }, "false/", "false/"},
        {"GetGamePromotionData", [](Heard& h) {
             // The list is optional, and "none" stands for an absent one. A list that is present
             // but empty would read "list" and fail the row.
             OrvSDK::GetGamePromotionData(true, 1, [&h](const std::optional<GameShowList>& l) { h.Add(l ? "list" : "none"); });
             return std::string();
         }, "/none", "/none"},
        {"GetServerParamS", [](Heard&) { return OrvSDK::GetServerParamS("k", "d"); }, "d/", "d/"},
        {"GetServerParamB", [b](Heard&) { return b(OrvSDK::GetServerParamB("k", true)); }, "true/", "true/"},
        {"GetServerParamI", [](Heard&) { return std::to_string(OrvSDK::GetServerParamI("k", 4)); }, "4/", "4/"},
        {"GetServerParamF", [](Heard&) { return std::to_string(OrvSDK::GetServerParamF("k", 1.5f)); }, "1.500000/", "1.500000/"},
        {"hasRemoteConfig", [b](Heard&) { return b(OrvSDK::hasRemoteConfig("k")); }, "false/", "false/"},
        {"getRemoteDoubleParam", [](Heard&) { return std::to_string(OrvSDK::getRemoteDoubleParam("k", 2.5)); }, "2.500000/", "2.500000/"},
        {"uploadRankScore", [](Heard& h) { OrvSDK::uploadRankScore(10, h.Text()); return std::string(); }, "/''", "/"},
        {"getRankData", [](Heard& h) { OrvSDK::getRankData(h.Text()); return std::string(); }, "/''", "/"},
        {"ShareFacebook", [](Heard& h) { OrvSDK::ShareFacebook(h.Bool(), "shot.png"); return std::string(); }, "/true", "/"},
        {"ShareFacebookDynmic", [](Heard& h) { OrvSDK::ShareFacebookDynmic(h.Bool()); return std::string(); }, "/true", "/"},
        {"sendGameRequest", [](Heard& h) { OrvSDK::sendGameRequest("join", h.Int()); return std::string(); }, "/1", "/"},
        {"isInstallFB", [b](Heard&) { return b(OrvSDK::isInstallFB()); }, "true/", "false/"},
        {"getCountryCode", [](Heard&) { return OrvSDK::getCountryCode(); }, "CN/", "/"},
        {"getActivityPage", [b](Heard&) { return b(OrvSDK::getActivityPage()); }, "false/", "false/"},
        {"sendPushDelay", [](Heard& h) { OrvSDK::sendPushDelay("t", "m", 60, h.Int()); return std::string(); }, "/", "/"},
        {"delPush one", [](Heard& h) { OrvSDK::delPush(3, h.Int()); return std::string(); }, "/", "/"},
        {"delPush none", [](Heard& h) { OrvSDK::delPush(std::vector<int>{}, h.Int()); return std::string(); }, "/0", "/0"},
        {"delPush some", [](Heard& h) { OrvSDK::delPush(std::vector<int>{1, 2}, h.Int()); return std::string(); }, "/", "/"},
        {"isFirstOpenDay", [b](Heard&) { return b(OrvSDK::isFirstOpenDay()); }, "false/", "false/"},
        {"SDKPlat", [](Heard&) { return std::to_string(static_cast<int>(OrvSDK::SDKPlat())); }, "0/", "0/"},
    };
}

// Runs the whole table and picks the column by the flag. The flag does not switch the platform, so
// the calling test must have set up the matching one first.
void RunBeforeInit(bool device) {
    // The temporary vector lives until the loop ends, so the reference to each row stays valid.
    for (const BeforeInitCase& c : BeforeInitCases()) {
        // A fresh Heard for each row keeps one operation's answers out of the next comparison.
        Heard h;
        const std::string answer = c.run(h);
        EXPECT_EQ(answer + "/" + h.text, device ? c.device : c.editor) << c.name << (device ? " (device)" : " (editor)");
        // Reports a repeated callback as such, in addition to the text mismatch it causes.
        EXPECT_LE(h.calls, 1) << c.name;
    }
    // Operations without an answer run without a platform and change nothing.
    OrvSDK::closeFloatIcon();
    OrvSDK::HideBanner();
    OrvSDK::HideNative();
    OrvSDK::startMoreGame();
    OrvSDK::SendGamePromotionLog(1, 2);
    OrvSDK::SendStreamEventJson("e", "{}", false);
    OrvSDK::SendGPLog("c", "a", "l");
    OrvSDK::sendCompleLevelEvent(3);
    OrvSDK::showComplaintDialog();
    OrvSDK::requestPermission("storage");
    // Guards against an operation that would start the SDK as a side effect; the rows above would
    // then no longer describe the state before Init.
    EXPECT_FALSE(OrvSDK::IsInitialised());
}

}  // namespace

// The fixture runs as the editor unless AsDevice is called, so no set-up is needed here.
TEST_F(BridgeTest, EveryOperationBeforeInitAnswersItsFallbackInTheEditor) {
    RunBeforeInit(false);
    // The link object must not come into being merely because some operation was used before Init.
    EXPECT_EQ(engine.Find("SDKLinkUI"), nullptr);
}

TEST_F(BridgeTest, EveryOperationBeforeInitAnswersItsFallbackOnADevice) {
    // The host is in place but Init is not called, so a recorded call would come from an operation
    // that skipped the check for an attached class.
    AsDevice();
    RunBeforeInit(true);
    // The account, analytics and log classes are attached by Init: nothing reaches them
    // before (the ad module's own facade talks to its class as it always does).
    for (const char* cls : {"OrvAccount", "OrvAnalytics", "OrvLog"}) EXPECT_TRUE(host->CallsTo(cls).empty()) << cls;
}

// On a device, each user service is one static call with its arguments in order; without
// the platform's classes every call answers its no-class value and sends nothing.
TEST_F(BridgeTest, DeviceUserAnalyticsAndLogCallsKeepTheirNamesAndArgumentOrders) {
    // Has to come before Init: the calls Init makes must land in the recording host, and the
    // checks below read the first of them.
    AsDevice();
    OrvSDK::Init(std::make_shared<testutil::RecordingCallback>());
    ASSERT_FALSE(host->calls.empty());
    // The expected text follows RecordingHost's format: plain arguments are written as JSON, so
    // strings carry quotes, and the proxy appears as its interface name in angle brackets.
    EXPECT_EQ(host->CallsTo("OrvAccount").front(), "initAPI(false, <com.orv.sdk.OrvDataGetter>, \"JavaCallback11\")");
    User* user = OrvSDK::user();
    // Pairs one service with the exact text of the first platform call it must cause.
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* call;
    };
    // Some rows show more than a renamed call. updateUserInfo takes the name first but sends the
    // number first. An event without a value sends an empty second argument. The long parameter is
    // fetched through the string call with an empty default, so the caller's 5 does not appear. A
    // JSON argument is escaped once more by the recorder, hence the doubled backslashes.
    const Case cases[] = {
        {"updateUserInfo", [&] { user->updateUserInfo("Nick", "5550100", {}); }, "OrvAccount.updateUserInfo(\"5550100\", \"Nick\", \"OnResult\")"},
        {"getCDKey", [&] { user->getCDKey("PLAIN"); }, "OrvAccount.getCDKey(\"PLAIN\")"},
        {"getMailList", [&] { user->getMailList({}); }, "OrvAccount.getAllMailListT(\"getMailList_Callback_\")"},
        {"sendGameRequest", [&] { user->sendGameRequest("come", {}); }, "OrvAccount.sendGameRequest(\"App_Request_Facebook_Callback_\", \"come\")"},
        {"shareFackbook", [&] { user->shareFackbook({}, "img.png"); }, "OrvAccount.shareFBWithCallback(\"Share_Facebook_Callback_\", false, \"img.png\")"},
        {"uploadRankScore", [&] { user->uploadRankScore(77, {}); }, "OrvAccount.uploadRankScoreT(77, \"OnUploadRankScoreResultReceiver\")"},
        {"getRankData", [&] { user->getRankData({}); }, "OrvAccount.getRanksDataT(\"OnGetRankDataResultReceiver\")"},
        {"sendFBEvent", [&] { OrvSDK::sendFBEvent("e"); }, "OrvAccount.sendFBEvent(\"e\", \"\")"},
        {"sendFBEvent map", [&] { OrvSDK::sendCompleLevelEvent(4); }, "OrvAccount.sendFBEvent(\"fb_mobile_level_achieved\", \"{\\\"fb_level\\\":\\\"4\\\"}\")"},
        {"sendFBEvent value", [&] { OrvSDK::sendFBEvent("v", 2.5); }, "OrvAccount.sendFBValueEvent(\"v\", 2.5)"},
        {"showToast", [&] { OrvSDK::showToast("hi"); }, "OrvAccount.showToastT(\"hi\")"},
        {"showTestToast", [&] { OrvSDK::showTestToast("t"); }, "OrvAccount.showTestToast(\"t\")"},
        {"requestPermission", [&] { OrvSDK::requestPermission("storage"); }, "OrvAccount.requestPermission(\"storage\")"},
        {"showComplaintDialog", [&] { OrvSDK::showComplaintDialog(); }, "OrvAccount.showActivityDialog()"},
        {"jumpToFBPage", [&] { OrvSDK::jumpToFBPage("u"); }, "OrvAccount.jumpToFBPage(\"u\")"},
        {"sendJoinGroupPageShowLog", [&] { OrvSDK::sendJoinGroupPageShowLog(); }, "OrvAccount.sendJoinGroupPageShow()"},
        {"jumpToGP", [&] { OrvSDK::jumpToGP(); }, "OrvAccount.jumpToGP()"},
        {"ExitGame", [&] { OrvSDK::ExitGame(); }, "OrvAccount.exitGame()"},
        {"remote long", [&] { (void)OrvSDK::getRemoteLongParam("k", 5); }, "OrvAccount.getRemoteStringParam(\"k\", \"\")"},
        {"SendGPLog", [&] { OrvSDK::SendGPLog("c", "a", "l"); }, "OrvAnalytics.Send(\"c\", \"a\", \"l\")"},
        {"SendStreamEventJson", [&] { OrvSDK::SendStreamEventJson("j", "{}", true); }, "OrvAnalytics.sendStreamEventJson(\"j\", \"{}\", 1)"},
        {"SendStartGameLog", [&] { OrvSDK::SendStartGameLog(); }, "OrvLog.initLogT(1)"},
    };
    for (const Case& c : cases) {
        // Drops the previous row's calls, so that front() below belongs to this row.
        host->calls.clear();
        c.run();
        // Stops the test when nothing was recorded, because front() on an empty vector is
        // undefined behaviour.
        ASSERT_FALSE(host->calls.empty()) << c.name;
        // Compares only the first call. SendStartGameLog makes several, which is why its full
        // sequence is checked separately after the loop.
        EXPECT_EQ(host->calls.front(), c.call) << c.name;
    }
    host->calls.clear();
    OrvSDK::SendStartGameLog();
    // The order counts as well as the values: initLogT opens the entry, the setters fill it, and
    // sendLog closes it with the same number. CallsTo removes the "OrvLog." prefix.
    EXPECT_EQ(host->CallsTo("OrvLog"),
              (std::vector<std::string>{"initLogT(1)", "setDeathScore(-1)", "setDeathDistance(-1)", "setDeathRoadName(3)",
                                        "setDeathRevieveCount(-1)", "setDeathCoinCollection(0)", "setDeathGameTime(0)",
                                        "setDeathResult(-100)", "sendLog(1)"}));
    // The phone number reaches the platform and no log line.
    LogLines logs;
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    user->updateUserInfo("Nick", "5550199", {});
    engine::Log::SetMinLevel(engine::LogLevel::Info);
    EXPECT_EQ(logs.Count("5550199"), 0);
}

TEST_F(BridgeTest, WithoutThePlatformsClassesEveryUserCallAnswersItsNoClassValue) {
    AsDevice();
    // Set before Init, since that is where the classes are attached; from then on HasClass answers
    // false for every name.
    host->hasClasses = false;
    OrvSDK::Init(std::make_shared<testutil::RecordingCallback>());
    User* user = OrvSDK::user();
    EXPECT_EQ(user->getChannelId(), "9999999");
    EXPECT_EQ(user->getUid(), "");
    EXPECT_EQ(user->getNickName(), "");
    EXPECT_EQ(user->getNeverReadMailNum(), 0);
    EXPECT_EQ(user->getHelp(), "");
    EXPECT_FALSE(user->isInstallFB());
    EXPECT_FALSE(user->getActivityPage());
    EXPECT_EQ(OrvSDK::GetServerParamS("k", "d"), "d");
    // One Heard for each service, so a stray answer cannot be mistaken for another service's.
    Heard mail, code, request, share, rank;
    user->getMailList(mail.Text());
    user->getCDKey("X", [&](const auto&, const auto&) { code.Add("code"); });
    user->sendGameRequest("m", request.Int());
    user->shareFackbook(share.Bool(), "p");
    user->uploadRankScore(3, rank.Text());
    // Analytics and logs without their classes send nothing either.
    OrvSDK::SendGameOverLog(true, 0, 0, 0, 0, 0);
    OrvSDK::SendStreamEvent("e", "p", false);
    OrvSDK::SendGPLog("c", "a", "l");
    // Gives an answer that is delivered later the chance to arrive, which makes the silence
    // checked below meaningful.
    Frames(2);
    // The mail list is the exception among these five requests: it still answers, with an empty
    // text, so a caller waiting for mail is not left hanging.
    EXPECT_EQ(mail.text, "''");
    // Counts cannot be negative, so a sum of 0 proves that none of the four was called.
    EXPECT_EQ(code.calls + request.calls + share.calls + rank.calls, 0);
    // The record is not cleared in this test, so this covers Init as well as the calls after it.
    EXPECT_TRUE(host->calls.empty());
    // The second receiver exists on a device even so.
    EXPECT_NE(engine.Find("SDKLinkUI"), nullptr);
}

// Good and malformed messages to both receivers: what the game heard, the server data, and
// one log line for each dropped message.
TEST_F(BridgeTest, ReceiversDeliverGoodMessagesAndDropMalformedOnesWithOneLine) {
    AsDevice();
    // A second owner is kept here so that the test can read and clear what the callback heard
    // after Init has been given it.
    auto cb = std::make_shared<testutil::RecordingCallback>();
    OrvSDK::Init(cb);
    // Answers are looked up by method name alone. This 2 is what the getNeverReadMailNum row later
    // hears as "mail 2": that message carries no number, and the count is asked from the platform.
    host->answers["getNeverReadMailNum"] = std::int32_t{2};
    Frames(1);
    // The last two fields are independent. A reward with status 0 is ignored with neither a
    // callback nor a log line, while a broken CD key answer gives both a tip and a log line.
    struct Case {
        const char* receiver;
        const char* method;
        std::string text;
        std::string heard;    ///< what the game's callback heard ("" = nothing)
        const char* dropped;  ///< the reason's part of the one log line, or null when kept
    };
    // The bad rows mark the accepted shapes. A number must fill the whole text, so "2x" is
    // dropped. A reward item needs three parts, so "1_0_5" passes and "1_0" does not. An item
    // reduction needs two numbers, so "12_3" passes while "12", "a_b" and "7_" do not. OnResult is
    // dropped here although its JSON is fine, because no receiver is waiting on the link object.
    const Case cases[] = {
        {"JavaCallback11", "onMailCountChanged", "4", "mail 4", nullptr},
        {"JavaCallback11", "onMailCountChanged", "four", "", "JavaCallback11 onMailCountChanged dropped"},
        {"JavaCallback11", "UseUIMode", "2", "mode 2", nullptr},
        {"JavaCallback11", "UseUIMode", "2x", "", "JavaCallback11 UseUIMode dropped"},
        {"JavaCallback11", "jumpPage", "shop", "jump shop", nullptr},
        {"JavaCallback11", "giveUserReward", R"({"status":1,"data":["1_0_5"]})", R"(data {"status":1,"data":["1_0_5"]})", nullptr},
        {"JavaCallback11", "giveUserReward", "not json", "", "JavaCallback11 giveUserReward dropped"},
        {"JavaCallback11", "giveUserReward", R"({"status":1})", "", "JavaCallback11 giveUserReward dropped"},
        {"JavaCallback11", "giveUserReward", R"({"status":1,"data":"1_0_5"})", "", "JavaCallback11 giveUserReward dropped"},
        {"JavaCallback11", "giveUserReward", R"({"status":1,"data":["1_0"]})", "", "JavaCallback11 giveUserReward dropped"},
        {"JavaCallback11", "giveUserReward", R"({"status":0,"data":["1_0_5"]})", "", nullptr},
        {"JavaCallback11", "reduceUserItems", "12_3", "data 12_3", nullptr},
        {"JavaCallback11", "reduceUserItems", "12", "", "JavaCallback11 reduceUserItems dropped"},
        {"JavaCallback11", "reduceUserItems", "a_b", "", "JavaCallback11 reduceUserItems dropped"},
        {"JavaCallback11", "onGotCDKey", R"({"status":0})", "tip Invalid Code", nullptr},
        {"JavaCallback11", "onGotCDKey", "{oops", "tip Invalid Code", "JavaCallback11 onGotCDKey dropped"},
        {"JavaCallback11", "onGotPackListData", "[1]", "", "JavaCallback11 onGotPackListData dropped"},
        {"JavaCallback11", "onGotPackListData", R"({"other":1})", "", "JavaCallback11 onGotPackListData dropped"},
        {"JavaCallback11", "commonMethod", R"({"method":"m","param":"p"})", "", nullptr},
        {"JavaCallback11", "commonMethod", "m,p", "", "JavaCallback11 commonMethod dropped"},
        {"JavaCallback11", "launchRockets", "", "", "JavaCallback11 launchRockets dropped: no such message"},
        {"SDKLinkUI", "AddItem", R"({"status":1,"data":["1_1_2"]})", R"(data {"status":1,"data":["1_1_2"]})", nullptr},
        {"SDKLinkUI", "giveUserReward", "[]", "", "SDKLinkUI giveUserReward dropped"},
        {"SDKLinkUI", "reduceUserItems", "7_1", "data 7_1", nullptr},
        {"SDKLinkUI", "reduceUserItems", "7_", "", "SDKLinkUI reduceUserItems dropped"},
        {"SDKLinkUI", "getNeverReadMailNum", "", "mail 2", nullptr},
        {"SDKLinkUI", "OnResult", R"({"status":1})", "", "SDKLinkUI OnResult dropped"},
        {"SDKLinkUI", "selfDestruct", "", "", "SDKLinkUI selfDestruct dropped: no such message"},
    };
    auto& bridge = engine.Get<engine::HostBridge>();
    // A copy, not a reference: comparing the live map with itself would pass whatever a message
    // changed.
    const std::map<std::string, std::string> serverData = engine.Get<BridgeState>().serverDynamicData;
    for (const Case& c : cases) {
        cb->heard.clear();
        // Created before the message is posted and destroyed at the end of the round, so it sees
        // the lines of this row only.
        LogLines logs;
        bridge.Post(c.receiver, c.method, c.text);
        // A frame runs before the checks, so they hold even when delivery does not happen inside
        // Post.
        Frames(1);
        const std::string heard = cb->heard.empty() ? "" : cb->heard.front();
        EXPECT_EQ(heard, c.heard) << c.receiver << " " << c.method << " " << c.text;
        EXPECT_LE(cb->heard.size(), 1u);
        // Together with the next check this pins down the line: the first allows exactly one drop
        // in total, the second requires that it names the right receiver and message.
        EXPECT_EQ(logs.Count("dropped"), c.dropped ? 1 : 0) << c.receiver << " " << c.method << " " << c.text;
        if (c.dropped) EXPECT_EQ(logs.Count(c.dropped), 1) << c.method;
        EXPECT_EQ(engine.Get<BridgeState>().serverDynamicData, serverData) << "only a good pack list changes the server data";
    }
    // A good pack list: a number as its text, an object as its JSON, an empty key skipped;
    // "nan" and "inf" never reach the game as numbers.
    bridge.Post("JavaCallback11", "onGotPackListData", R"({"param":{"a":1,"b":{"c":2},"":3,"f":"nan","g":"inf","h":"2.5"}})");
    Frames(1);
    // The live map this time, since the message above is expected to change it. A missing key
    // makes at() throw, which fails the test.
    const auto& data = engine.Get<BridgeState>().serverDynamicData;
    EXPECT_EQ(data.at("a"), "1");
    EXPECT_EQ(data.at("b"), R"({"c":2})");
    EXPECT_EQ(data.count(""), 0u);
    // Starts counting here, so the 2 expected below comes from the two lookups alone, one warning
    // each.
    LogLines logs;
    // The stored text "nan" would parse as a float, so without a finiteness check it would reach
    // the game in place of the default 0.5.
    EXPECT_EQ(OrvSDK::GetServerParamF("f", 0.5f), 0.5f);
    EXPECT_EQ(OrvSDK::GetServerParamF("g", 0.5f), 0.5f);
    EXPECT_EQ(logs.Count("not a finite number"), 2);
    // The control case: a finite text in the same map is converted and wins over the default.
    EXPECT_EQ(OrvSDK::GetServerParamF("h", 0.5f), 2.5f);
    EXPECT_EQ(OrvSDK::GetServerParamI("f", 3), 3);
    // A remote "nan" gives the caller's default too.
    host->answers["getRemoteStringParam"] = std::string("nan");
    host->answers["getRemoteDoubleParam"] = std::numeric_limits<double>::quiet_NaN();
    // The pack list still holds "2.5" for this key, yet the answer is 0.25. The remote value comes
    // first, and when it is unusable the caller's default is returned instead of the stored value.
    EXPECT_EQ(OrvSDK::GetServerParamF("h", 0.25f), 0.25f);
    EXPECT_EQ(OrvSDK::getRemoteDoubleParam("h", 1.0), 1.0);
}

// The profile-update answers come to "SDKLinkUI": each pending receiver hears the same
// answer once and removes only itself; the rank answers go to the kept callbacks.
TEST_F(BridgeTest, TheLinkObjectAnswersEveryPendingUpdateOnceAndKeepsItself) {
    AsDevice();
    OrvSDK::Init(std::make_shared<testutil::RecordingCallback>());
    engine::GameObject* link = engine.Find("SDKLinkUI");
    // Everything below dereferences the object, so the test stops here if Init did not create it.
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(SDKLinkUI::Instance(), link->GetComponent<SDKLinkUI>());
    int first = 0, second = 0;
    // Two receivers share one object and one message name, as happens when a second update is
    // requested before the first is answered.
    OnStringResult::Attach(*link, [&](const std::string&) { ++first; });
    OnStringResult::Attach(*link, [&](const std::string&) { ++second; });
    auto& bridge = engine.Get<engine::HostBridge>();
    bridge.Post("SDKLinkUI", "OnResult", R"({"status":1})");
    // The second answer must find nobody: both receivers remove themselves on the first, so each
    // count stays at 1.
    bridge.Post("SDKLinkUI", "OnResult", R"({"status":1})");
    Frames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Only the receiver components go away. Removing the whole object would take SDKLinkUI with it
    // and cut off later messages, unlike the receivers made with Create, whose objects are
    // expected to vanish.
    EXPECT_EQ(engine.Find("SDKLinkUI"), link);
    EXPECT_TRUE(link->GetComponents<OnStringResult>().empty());

    // The update's answers: empty = success, status 2 = failure, an array = no answer.
    struct Case {
        const char* answer;
        std::string heard;
    };
    // Each round asks first and posts the answer second, because an answer with nobody waiting is
    // dropped. An array is neither success nor failure, so the callback stays silent and the
    // expected text is empty.
    for (const Case& c : {Case{"", "true"}, Case{R"({"status":1})", "true"}, Case{R"({"status":2})", "false"}, Case{"[1]", ""}}) {
        Heard h;
        OrvSDK::user()->updateUserInfo("N", "", [&h](bool ok, const std::string&) { h.Add(ok ? "true" : "false"); });
        bridge.Post("SDKLinkUI", "OnResult", c.answer);
        Frames(1);
        EXPECT_EQ(h.text, c.heard) << c.answer;
    }
    // Separate records show that the two rank answers are not swapped, since "u" and "r" must each
    // arrive at their own callback.
    Heard upload, ranks;
    OrvSDK::uploadRankScore(5, upload.Text());
    OrvSDK::getRankData(ranks.Text());
    bridge.Post("SDKLinkUI", "OnUploadRankScoreResultReceiver", "u");
    bridge.Post("SDKLinkUI", "OnGetRankDataResultReceiver", "r");
    Frames(1);
    EXPECT_EQ(upload.text, "'u'");
    EXPECT_EQ(ranks.text, "'r'");
    // A refusal before anybody listens is kept and raised at the first subscription.
    bridge.Post("SDKLinkUI", "RefuseStoragePermission", "storage");
    Frames(1);
    int refused = 0;
    const int id = OrvSDK::AddRefuseStoragePermissionHandler([&] { ++refused; });
    // No frame runs in between, so the kept refusal must be raised inside the subscribing call
    // itself.
    EXPECT_EQ(refused, 1);
    OrvSDK::RemoveRefuseStoragePermissionHandler(id);
    OrvSDK::RaiseRefuseStoragePermission();
    // The count stays at 1, which shows that the handler was really removed by its id.
    EXPECT_EQ(refused, 1);
}

TEST_F(BridgeTest, TheDataGetterAnswersTheGamesTwoQuestions) {
    AsDevice();
    OrvSDK::Init(std::make_shared<testutil::RecordingCallback>());
    // RecordingHost keeps the last proxy it was handed as a call argument; this one arrives with
    // initAPI during Init. The shared pointer keeps it alive for the calls below.
    ASSERT_NE(host->proxy, nullptr);
    EXPECT_EQ(host->proxy->InterfaceName(), "com.orv.sdk.OrvDataGetter");
    // Empty, although the callback's GetUserData returns "u". That text is delivered under
    // "dropCount" in the JSON answer instead.
    EXPECT_EQ(host->proxy->Invoke("getUserData"), "");
    // Parsed before comparing, so key order and spacing do not matter. The level is 50 because the
    // maximum is asked for; the callback would give 3 for the current level.
    EXPECT_EQ(nlohmann::json::parse(host->proxy->Invoke("GetActivityNeedDataJson")),
              (nlohmann::json{{"score", 7}, {"dropCount", "u"}, {"level", 50}}));
    EXPECT_EQ(host->proxy->Invoke("somethingElse"), "");
}

TEST_F(BridgeTest, ShortLivedReceiversAnswerOnceAcrossASceneChange) {
    int answers = 0;
    // Starts as true so that the expected false can only come from the callback having run with
    // the answer "0".
    bool shared = true;
    // The receiver lives on an object of its own with the given name, which is the name messages
    // are posted to. It exists before the scene change and must outlast it, as an answer may come
    // much later than the request.
    OnStringResult::Create("getMailList_Callback_", [&](const std::string&) { ++answers; });
    OnShareResult::Create("Share_Facebook_Callback_", [&](bool ok) { shared = ok; });
    engine.GetScenes().Register("Other", [](engine::Scene&) {});
    engine.GetScenes().LoadScene("Other");
    Frames(1);
    auto& bridge = engine.Get<engine::HostBridge>();
    bridge.Post("getMailList_Callback_", "OnResult", "[]");
    // A repeated answer must not reach the callback again, so the count below stays at 1.
    bridge.Post("getMailList_Callback_", "OnResult", "[]");
    bridge.Post("Share_Facebook_Callback_", "OnResult", "0");
    // Leaves time for delivery and for the used objects to be removed before Find looks for them.
    Frames(2);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(shared);
    EXPECT_EQ(engine.Find("getMailList_Callback_"), nullptr);
    EXPECT_EQ(engine.Find("Share_Facebook_Callback_"), nullptr);
}

TEST_F(BridgeTest, PromotionEntriesReadTheirMembersAndSkipWhatIsNotAnEntry) {
    // The four elements give two entries. The first shows the mapping: the id may be text ("3"
    // becomes 3), download_link fills downloadUrl, url_scheme fills packageName, and a screen of
    // "1" means horizontal. An element without screen is not horizontal.
    const auto list = IPush::Parse(
        R"([{"id":"3","title":"T","download_link":"d","url_scheme":"p","screen":"1"},{"id":"x"},5,{"id":4}])");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].id, 3);
    EXPECT_EQ((*list)[0].downloadUrl, "d");
    EXPECT_EQ((*list)[0].packageName, "p");
    EXPECT_TRUE((*list)[0].isHorizontal);
    EXPECT_FALSE((*list)[1].isHorizontal);
    // Text that is not an array gives no list at all, so a caller can tell a bad answer from a
    // valid one.
    EXPECT_FALSE(IPush::Parse("").has_value());
    EXPECT_FALSE(IPush::Parse("{}").has_value());
}

TEST_F(BridgeTest, LogComposerAndGameEventsSendTheirSequences) {
    AsDevice();
    OrvSDK::Init(std::make_shared<testutil::RecordingCallback>());
    LogSender log;
    // Removes the calls made by Init, so that the comparisons below hold only what the test itself
    // caused.
    host->calls.clear();
    log.InitLog(6);
    log.SetDeathItems("a");
    log.SetConsumeDistance(9);  // not forwarded
    log.SetPageRemark("r");
    log.SendPageLog(8, "d", "c");  // sends nothing
    log.SendLog(6);
    // Six calls on the composer leave four on the platform, in the order they were made.
    EXPECT_EQ(host->CallsTo("OrvLog"),
              (std::vector<std::string>{"initLogT(6)", "setDeathItems(\"a\")", "setPageRemark(\"r\")", "sendLog(6)"}));

    host->calls.clear();
    GameEvents::sendGameStart(100);
    GameEvents::sendGameResult(7, true);
    GameEvents::sendGameResult(8, false);
    GameEvents::sendEndTutorial();
    GameEvents::sendSpendVirtualCurrency("fort", "gold", 2.5);
    // Compares the whole record, so the order between the analytics and account classes is checked
    // too. A won level sends the level-achieved event on top of its own two, a lost one only its
    // own two. The toast comes first for levels and currency but last for the tutorial.
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{
                  "OrvAccount.showTestToast(\"开始关卡(100)日志发送\")",
                  "OrvAnalytics.sendStreamEvent(\"zLevelStart\", \"lv_100\", 0)",
                  "OrvAccount.showTestToast(\"关卡结束(7, True)日志发送\")",
                  "OrvAccount.sendFBEvent(\"fb_mobile_level_achieved\", \"{\\\"fb_level\\\":\\\"7\\\"}\")",
                  "OrvAnalytics.sendStreamEvent(\"zLevelSuccess\", \"lv_7\", 0)",
                  "OrvAccount.sendFBEvent(\"zLevelSuccess_7\", \"\")",
                  "OrvAccount.showTestToast(\"关卡结束(8, False)日志发送\")",
                  "OrvAnalytics.sendStreamEvent(\"zLevelFail\", \"lv_8\", 0)",
                  "OrvAccount.sendFBEvent(\"zLevelFail_8\", \"\")",
                  "OrvAnalytics.sendStreamEvent(\"EndTutorial\", \"\", 0)",
                  "OrvAccount.sendFBEvent(\"EndTutorial\", \"\")",
                  "OrvAccount.sendFBEvent(\"fb_mobile_tutorial_completion\", \"\")",
                  "OrvAccount.showTestToast(\"教学结束日志发送\")",
                  "OrvAccount.showTestToast(\"消耗虚拟货币事件(fort, gold, 2.5)日志发送\")",
                  "OrvAnalytics.sendStreamEventJson(\"spend_virtual_currency\", "
                  "\"{\\\"item_name\\\":\\\"fort\\\",\\\"value\\\":2.5,\\\"virtual_currency_name\\\":\\\"gold\\\"}\", 0)",
              }));

    host->calls.clear();
    GameEvents::sendEnterMainPage();
    GameEvents::sendEnterMainPage();
    // Three calls for two visits: the first sends the event and sets its tag, the second finds the
    // tag and sends nothing, not even the toast.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"OrvAnalytics.sendStreamEvent(\"FirstLoginScreen\", \"\", 0)",
                                                     "OrvAccount.sendFBEvent(\"FirstLoginScreen\", \"\")",
                                                     "OrvAccount.showTestToast(\"进入选人界面日志发送\")"}));
    EXPECT_EQ(engine.GetPrefs().GetInt("tag_FirstLoginScreen"), 1);
}

// The one-time tags live in the store: a second run on the same install sends nothing.
TEST(GameEventsTags, AOneTimeEventIsSentOnceAcrossARestart) {
    // The process id keeps test processes running at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("bulwark-tags-" + std::to_string(::getpid()) + ".db");
    // A file left by an earlier process with the same id would already hold the tags and make the
    // first run silent.
    std::filesystem::remove(file);
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        // Declared inside the loop so that each round ends with the engine destroyed. Only the
        // file carries over, which is what a restart looks like to the tags.
        engine::Engine engine;
        ASSERT_TRUE(engine.GetPrefs().Open(file));
        // These steps repeat what AsDevice does, because a plain TEST has no fixture to do it.
        engine.Get<engine::Application>().isEditor = false;
        auto owned = std::make_unique<testutil::RecordingHost>();
        // Taken before the ownership moves to the bridge. The pointer is valid only while this
        // round's engine lives.
        testutil::RecordingHost* host = owned.get();
        engine.Get<engine::HostBridge>().SetHost(std::move(owned));
        OrvSDK::Init(std::make_shared<testutil::RecordingCallback>());
        // Init makes platform calls in each run, which would otherwise break the check that the
        // second run is empty.
        host->calls.clear();
        GameEvents::sendEnterLevelPage();
        GameEvents::sendEnterRolePage();
        // Copies the record out while the host still exists; it is destroyed with the engine at
        // the end of the round.
        runs.push_back(host->calls);
    }
    // The exact count shows that the first run really sent both events, without which the empty
    // second run would prove nothing.
    EXPECT_EQ(runs[0].size(), 6u);
    EXPECT_TRUE(runs[1].empty());
    std::filesystem::remove(file);
}
