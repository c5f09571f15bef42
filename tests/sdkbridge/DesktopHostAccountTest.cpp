/*
 * Checks the account side of the desktop host through the same OrvSDK calls the game makes. Start
 * switches the editor flag off, installs the host with its table and only then runs Init, because
 * Init already calls the host. Requests go from OrvSDK or its User object to the host, and answers
 * come back through callbacks or the RecordingCallback once a frame has run. What the host
 * recorded is read back with DescribeAccount, so a test can look at both ends of a call.
 */
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "sdkbridge/BridgeState.h"
#include "sdkbridge/OrvSDK.h"
#include "sdkbridge/User.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "sdkbridge/desktop/DesktopPlatform.h"
#include "tests/sdkbridge/BridgeFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <thread>

using namespace bulwark::sdk;

namespace {

// The bridge on the desktop host with its built-in table (or a changed copy of it).
class DesktopAccount : public testutil::EngineTest {
protected:
    // The flag has to change before Init, since the choice between editor and device services is
    // made once and then stands. The change function edits a copy of the table before the host is
    // built from it; without one the default table is used as it is.
    void Start(std::function<void(nlohmann::json&)> change = {}) {
        engine.Get<engine::Application>().isEditor = false;
        nlohmann::json table = DefaultAdScene();
        if (change) change(table);
        host = &InstallDesktopHost(engine, AdAnswer::Watch, table);
        cb = std::make_shared<testutil::RecordingCallback>();
        OrvSDK::Init(cb);
    }

    // Runs `request`, which must not answer at once, then checks that exactly one answer came
    // a frame later, on this thread, and that no second one follows.
    template <typename Answer>
    Answer AnsweredOnce(const char* what, std::function<void(std::function<void(Answer)>)> request) {
        // The callback writes to these locals by reference, so a request must answer within the
        // four frames run here. Answer has to be named at the call, as it cannot be deduced from a
        // lambda.
        int calls = 0;
        Answer got{};
        std::thread::id thread;
        request([&](Answer a) {
            ++calls;
            got = std::move(a);
            thread = std::this_thread::get_id();
        });
        EXPECT_EQ(calls, 0) << what << ": answered inside the call";
        Frames(1);
        EXPECT_EQ(calls, 1) << what;
        Frames(3);
        EXPECT_EQ(calls, 1) << what << ": answered twice";
        EXPECT_EQ(thread, std::this_thread::get_id()) << what;
        return got;
    }

    using Items = std::optional<ORewardList>;
    // Only the items are passed on; the text is dropped. An empty result means the code paid
    // nothing, and since the call goes through AnsweredOnce, a refused code must also answer
    // exactly once and a frame later.
    Items GiftCode(const std::string& code) {
        return AnsweredOnce<Items>(code.c_str(), [&](std::function<void(Items)> done) {
            OrvSDK::user()->getCDKey(code, [done](const std::optional<std::string>&, const Items& items) { done(items); });
        });
    }

    // Null until Start has run, so a test calls Start before it uses host or cb.
    DesktopHost* host = nullptr;
    std::shared_ptr<testutil::RecordingCallback> cb;
};

}  // namespace

TEST_F(DesktopAccount, InitApiBringsThePackListAndTheMailCount) {
    Start();
    // Read before any frame runs: the host has already recorded both messages, pack list first,
    // while the callback has heard nothing yet.
    const auto account = host->DescribeAccount();
    EXPECT_EQ(account["calls"][0], "initAPI");
    EXPECT_TRUE(account["dataGetter"].get<bool>());
    ASSERT_EQ(account["sent"].size(), 2u);
    EXPECT_EQ(account["sent"][0]["method"], "onGotPackListData");
    EXPECT_EQ(account["sent"][1]["method"], "onMailCountChanged");
    EXPECT_TRUE(cb->heard.empty()) << "a frame later, not inside Init";
    Frames(1);
    // The pack list leaves no entry here, so the mail count stands alone.
    EXPECT_EQ(cb->heard, (std::vector<std::string>{"mail 2"}));
    EXPECT_EQ(OrvSDK::GetServerParamI("offline_hours", 0), 8);
    EXPECT_EQ(OrvSDK::GetServerParamS("holiday", ""), R"({"days":7,"name":"october"})");
    EXPECT_EQ(OrvSDK::GetServerParamF("broken_rate", 1.0f), 1.0f) << "\"inf\" gives the default";
    // Identity and typed remote values.
    User* user = OrvSDK::user();
    EXPECT_EQ(user->getUid(), "desktop-player");
    EXPECT_EQ(user->getNickName(), "Desk Knight");
    EXPECT_EQ(user->getChannelId(), "desktop");
    EXPECT_EQ(OrvSDK::getCountryCode(), "GB");
    EXPECT_EQ(OrvSDK::GetServerParamS("welcome_text", "d"), "Welcome back, commander");
    EXPECT_TRUE(OrvSDK::GetServerParamB("double_gold_weekend", false));
    EXPECT_EQ(OrvSDK::GetServerParamI("rate_prompt_days", 0), 3);
    EXPECT_FLOAT_EQ(OrvSDK::GetServerParamF("shop_discount", 1.0f), 0.8f);
    EXPECT_FLOAT_EQ(OrvSDK::GetServerParamF("broken_ratio", 0.5f), 0.5f) << "a remote nan gives the default";
    EXPECT_EQ(OrvSDK::GetServerParamS("missing", "d"), "d");
}

TEST_F(DesktopAccount, GiftCodesPayAsTheTableSays) {
    Start();
    Frames(1);
    const Items paid = GiftCode("BULWARK500");
    // Stops the test if nothing was paid, since the next line reads the optional without a check.
    ASSERT_TRUE(paid.has_value());
    EXPECT_EQ(*paid, (ORewardList{{0, 500, 1, ORewardType::AddItem}, {1, 10, 1, ORewardType::AddItem}}));
    EXPECT_FALSE(GiftCode("USEDCODE").has_value());
    EXPECT_TRUE(GiftCode("ONCEPERRUN").has_value());
    EXPECT_FALSE(GiftCode("ONCEPERRUN").has_value()) << "good once per run";
    const Items odd = GiftCode("ODDITEM");
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->front().itemId, 7);
    EXPECT_FALSE(GiftCode("BROKENCODE").has_value()) << "a malformed answer gives nothing";
    EXPECT_FALSE(GiftCode("NOSUCHCODE").has_value());
    EXPECT_TRUE(GiftCode("BULWARK500").has_value()) << "a plain code pays every time";
}

TEST_F(DesktopAccount, EveryOtherUserServiceAnswersOnceAFrameLater) {
    Start();
    Frames(1);
    // Drops the mail entry left by Init, so the comparison below sees only what the mail dialog
    // causes.
    cb->heard.clear();
    User* user = OrvSDK::user();
    const std::string mails = AnsweredOnce<std::string>("mail list", [&](auto done) { user->getMailList(done); });
    const auto list = nlohmann::json::parse(mails);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0]["read"].get<bool>());
    EXPECT_EQ(user->getNeverReadMailNum(), 2);
    // Opening the dialog marks the mails as read: the unread count goes from 2 to 0, the callback
    // hears the new count, and the second mail in the next list has its read flag set.
    user->showMailDialog();
    Frames(1);
    EXPECT_EQ(cb->heard, (std::vector<std::string>{"mail 0"}));
    EXPECT_EQ(user->getNeverReadMailNum(), 0);
    EXPECT_TRUE(nlohmann::json::parse(AnsweredOnce<std::string>("mail list", [&](auto done) { user->getMailList(done); }))[1]["read"].get<bool>());

    EXPECT_TRUE(AnsweredOnce<bool>("share", [&](auto done) { OrvSDK::ShareFacebook(done, "shot.png"); }));
    EXPECT_EQ(AnsweredOnce<int>("game request", [&](auto done) { OrvSDK::sendGameRequest("join me", done); }), 1);
    // updateUserInfo answers with a flag and a text; the inner lambda keeps just the flag, so that
    // AnsweredOnce can handle it as a single value.
    const bool updated = AnsweredOnce<bool>("profile", [&](auto done) {
        user->updateUserInfo("Renamed", "5550123", [done](bool ok, const std::string&) { done(ok); });
    });
    EXPECT_TRUE(updated);
    EXPECT_EQ(user->getNickName(), "Renamed");
    // Searches the dump of the whole profile, so the number would be found under whatever key it
    // was stored.
    EXPECT_EQ(host->DescribeAccount()["profile"].dump().find("5550123"), std::string::npos) << "the phone is not kept";

    // Ranking: the upload keeps the best score; the table lists 20 players and the player's place.
    AnsweredOnce<std::string>("upload", [&](auto done) { OrvSDK::uploadRankScore(5000, done); });
    // 5000 was uploaded first, so 300 must leave the best score alone. The ranking read next uses
    // that 5000, and ten higher scores put the player at 10 + 1 = 11.
    const auto best = nlohmann::json::parse(AnsweredOnce<std::string>("upload", [&](auto done) { OrvSDK::uploadRankScore(300, done); }));
    EXPECT_EQ(best["best"], 5000);
    const auto ranks = nlohmann::json::parse(AnsweredOnce<std::string>("ranks", [&](auto done) { OrvSDK::getRankData(done); }));
    ASSERT_EQ(ranks["players"].size(), 20u);
    EXPECT_EQ(ranks["players"][0]["rank"], 1);
    EXPECT_EQ(ranks["self"]["score"], 5000);
    EXPECT_EQ(ranks["self"]["rank"], 11) << "ten invented players score above 5000";

    // Dialogs, toasts and the store page are recorded; the activity dialog asks the data getter.
    OrvSDK::showComplaintDialog();
    OrvSDK::showToast("hello");
    OrvSDK::jumpToGP();
    // Taken after the three calls with no frame in between, so the host must record them inside
    // the calls. Reading back() picks the newest entry, whatever earlier steps left in the lists.
    const auto account = host->DescribeAccount();
    EXPECT_EQ(account["dialogs"].back()["data"], (nlohmann::json{{"score", 7}, {"dropCount", "u"}, {"level", 50}}));
    EXPECT_EQ(account["toasts"].back()["text"], "hello");
    EXPECT_EQ(account["storePages"], 1);
    // Granted permission: nothing comes back. Quit reaches the host.
    int refused = 0;
    OrvSDK::AddRefuseStoragePermissionHandler([&] { ++refused; });
    OrvSDK::requestPermission("storage");
    // A refusal arrives after one frame, as the next test shows, so two quiet frames mean that
    // none was sent.
    Frames(2);
    EXPECT_EQ(refused, 0);
    OrvSDK::ExitGame();
    EXPECT_TRUE(engine.Get<engine::Application>().quitRequested);
}

TEST_F(DesktopAccount, ARefusedPermissionReachesTheLinkObject) {
    // This flag is the one change to the default table. The count is checked before and after the
    // frame, since the handler must not run inside requestPermission.
    Start([](nlohmann::json& t) { t["account"]["refuseStoragePermission"] = true; });
    int refused = 0;
    OrvSDK::AddRefuseStoragePermissionHandler([&] { ++refused; });
    OrvSDK::requestPermission("storage");
    EXPECT_EQ(refused, 0);
    Frames(1);
    EXPECT_EQ(refused, 1);
}
