/*
 * Drives the built game binary with text scripts on the device platform and checks the ad module
 * from outside. RunDevice writes a script, runs the binary through a shell and collects exit
 * status, text and JSON lines; the tests read those lines by index, so the order of the print
 * commands matters. Runs that share a directory share the stored data, which is how restarts are
 * tested. Tests that need another ad configuration change the config entry of the built-in host
 * scene and pass the result as an option.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace testutil;

namespace {

// A status of -1 means the process could not be started or did not exit normally; out keeps the
// full text for failure messages.
struct Run {
    int status = -1;
    std::vector<nlohmann::json> lines;
    std::string out, err;
};

// Runs a script as a device with its standard error kept.
Run RunDevice(const std::filesystem::path& dir, const std::string& name, const std::string& script, const std::string& options) {
    auto file = WriteFile(dir / (name + ".txt"), SettledTutorialScript() + script);
    const auto errFile = dir / (name + ".err");
    // The data folder depends on dir alone, so a second run with the same dir continues from the
    // first one's stored state. popen delivers standard output only, which is why standard error
    // goes to a file and is read back after pclose.
    const std::string cmd = std::string("'") + BULWARK_BINARY + "' --seed 7 --data-dir '" + (dir / "data").string() +
                            "' --platform device " + options + " --script '" + file.string() + "' 2>'" + errFile.string() + "'";
    Run r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream in(r.out);
    // Output that does not begin with a brace is skipped. A line that does must be valid JSON,
    // since this parse throws otherwise.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{') r.lines.push_back(nlohmann::json::parse(line));
    std::ifstream e(errFile);
    std::stringstream es;
    es << e.rdbuf();
    r.err = es.str();
    return r;
}

nlohmann::json BuiltInScene() {
    std::ifstream in(std::string(BULWARK_SOURCE_DIR) + "/data/DesktopHost/AdHost.json");
    return nlohmann::json::parse(in);
}

// Returns the command-line option and not the path, so a caller can append it to its other
// options.
std::string HostConfig(const std::filesystem::path& dir, const std::string& name, const nlohmann::json& scene) {
    const auto path = dir / (name + ".json");
    WriteFile(path, scene.dump());
    return "--host-config '" + path.string() + "'";
}

// The result points into events and is valid only while that JSON lives; nullptr means the unit is
// not in the pool, which a test may expect.
const nlohmann::json* Unit(const nlohmann::json& events, const std::string& pool, const std::string& unit) {
    for (const auto& u : events["pools"][pool])
        if (u["unit"] == unit) return &u;
    return nullptr;
}

// The level-up offer opens on the next quick buy; its video is at position -2.
const std::string kOffer =
    "set FortLevelUp int 20\n"
    "tap ShootShopBuy_Button\n"
    "run 0.2\n"
    "tap Canvas/FortLevelUp/fortLevelUpPop/adBtn\n";
// Gold enough for several quick buys, each of which opens the offer.
const std::string kBoot =
    "set maxFortLv int 11\n"
    "set Gold string 10000000\n"
    "boot\n"
    "run 2\n";

}  // namespace

TEST(AdModuleScript, TheBestUnitPaysTwiceThenTheNextByEcpmPlays) {
    const auto dir = FreshDir("ads-order");
    std::string script = kBoot;
    for (int i = 0; i < 3; ++i) script += kOffer + "run 1\nprint object AdOverlay\nrun 6\nprint object Canvas/FortLevelUp/fortLevelUpPop\n";
    script += "print object __dynamic_event__\n";
    auto r = RunDevice(dir, "order", script, "--ads yes --now 2024-03-07T12:00:00");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(r.lines.size(), 7u) << r.out;
    EXPECT_EQ(r.lines[0]["adOverlay"]["unit"], "aster / vid-aster-1");
    EXPECT_EQ(r.lines[1]["active"], false) << "the watched video pays the offer";
    EXPECT_EQ(r.lines[2]["adOverlay"]["unit"], "aster / vid-aster-1");
    EXPECT_EQ(r.lines[4]["adOverlay"]["unit"], "birch / vid-birch-1") << "the best unit spent its two plays";
    EXPECT_EQ(r.lines[5]["active"], false);
    const auto* best = Unit(r.lines[6], "Video", "vid-aster-1");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ((*best)["plays"], 2);
    EXPECT_EQ((*best)["state"], "spent");
}

TEST(AdModuleScript, OneVideoIsCountedKeptOverARestartAndDroppedTheNextDay) {
    // Three runs use one data folder: at noon, six hours later on the same day, and the next
    // morning. Plays are counted per position and per unit under keys that contain the date, so
    // the change of day drops them.
    const auto dir = FreshDir("ads-store");
    const std::string day = "2024-03-07";
    const std::string unitKey = day + "_pushitem_Video_app-aster_vid-aster-1";
    auto first = RunDevice(dir, "first",
                           kBoot + kOffer + "run 7\nprint adstore position_-2_" + day + "\nprint adstore " + unitKey +
                               "\nprint adstore __vip__fix__\nprint pref firstEnterGameTime\nprint pref ads__last_day\nquit\n",
                           "--ads yes --now 2024-03-07T12:00:00");
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_EQ(first.lines.size(), 5u) << first.out;
    // The store prints its values as text, hence the quoted numbers.
    EXPECT_EQ(first.lines[0]["value"], "1");
    EXPECT_EQ(first.lines[1]["value"], "1");
    EXPECT_EQ(first.lines[2]["value"], "1");
    EXPECT_EQ(first.lines[3]["value"], day);
    EXPECT_EQ(first.lines[4]["value"], day);

    // The host now answers "": the cached configuration serves, and the counts are kept.
    auto scene = BuiltInScene();
    scene["config"] = "";
    auto second = RunDevice(dir, "second",
                            // Six hours away: the offline earnings are taken first.
                            kBoot + "print adstore position_-2_" + day + "\ntap Canvas/offlinePop/panel/freeBtn\nrun 1\n" + kOffer +
                                "run 7\nprint adstore position_-2_" + day +
                                "\nprint object Canvas/FortLevelUp/fortLevelUpPop\nquit\n",
                            "--ads yes --now 2024-03-07T18:00:00 " + HostConfig(dir, "empty-answer", scene));
    ASSERT_EQ(second.status, 0) << second.out;
    ASSERT_EQ(second.lines.size(), 3u) << second.out;
    EXPECT_EQ(second.lines[0]["value"], "1") << "the restart keeps the count";
    EXPECT_EQ(second.lines[1]["value"], "2") << "and plays from the cached configuration";
    EXPECT_EQ(second.lines[2]["active"], false);

    // Without a host option the built-in configuration answers again.
    auto third = RunDevice(dir, "third",
                           "boot\nprint adstore position_-2_" + day + "\nprint adstore " + unitKey +
                               "\nprint adstore batchSize_1\nprint pref ads__last_day\nquit\n",
                           "--ads yes --now 2024-03-08T09:00:00");
    ASSERT_EQ(third.status, 0) << third.out;
    ASSERT_EQ(third.lines.size(), 4u) << third.out;
    EXPECT_TRUE(third.lines[0]["value"].is_null()) << "yesterday's keys are dropped";
    EXPECT_TRUE(third.lines[1]["value"].is_null());
    EXPECT_EQ(third.lines[2]["value"], "2") << "keys without a date stay";
    EXPECT_EQ(third.lines[3]["value"], "2024-03-08");
}

TEST(AdModuleScript, TheSilentUnitFailsAfterAMinuteAndTheFailingNetworkIsOutAfterItsRetries) {
    const auto dir = FreshDir("ads-pools");
    // The prints fall about 30 s and 65 s after the boot, on either side of the load time-out: the
    // silent unit is still loading at the first and has one failure at the second.
    auto r = RunDevice(dir, "pools", "boot\nrun 30\nprint object __dynamic_event__\nrun 35\nprint object __dynamic_event__\n",
                       "--now 2024-03-07T12:00:00");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_EQ((*Unit(r.lines[0], "Video", "vid-birch-quiet"))["state"], "loading");
    EXPECT_EQ((*Unit(r.lines[1], "Video", "vid-birch-quiet"))["failures"], 1) << "the 60 s time-out counts a failure";
    const auto& cedar = *Unit(r.lines[1], "Video", "vid-cedar-1");
    EXPECT_EQ(cedar["state"], "out");
    EXPECT_EQ(cedar["failures"], 2);
    EXPECT_EQ(Unit(r.lines[1], "AD", "int-aster-spent"), nullptr) << "a unit with limit 0 never enters its pool";
    for (const char* pool : {"AD", "Banner", "FloatIcon"}) EXPECT_FALSE(r.lines[1]["pools"][pool].empty()) << pool;
}

TEST(AdModuleScript, WithEveryUnitSpentTheOfferShowsPlayFaild) {
    const auto dir = FreshDir("ads-spent");
    auto scene = BuiltInScene();
    // A single video unit, good for one play, replaces the built-in pools. The first offer uses it
    // up, and the second request finds nothing ready.
    scene["config"]["data"] = nlohmann::json::array(
        {{{"pool_type", 1}, {"ad_detail", {"aster|app-aster|key-aster-0001|vid-aster-1|1|1|14.0"}}}});
    auto r = RunDevice(dir, "spent",
                       kBoot + kOffer + "run 7\n" + kOffer + "run 0.3\nprint object Canvas/Tips(Clone)\nprint object __dynamic_event__\n",
                       "--ads yes --now 2024-03-07T12:00:00 " + HostConfig(dir, "one-unit", scene));
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_EQ(r.lines[0]["active"], true) << "the failure toast";
    EXPECT_EQ(r.lines[1]["requests"]["NO_READY"], 1);
    EXPECT_EQ(r.lines[1]["requests"]["PLAYING"], 1);
}

TEST(AdModuleScript, AConfigurationThatIsNotJsonLeavesEveryShowNoConfigAndTheGamePlaying) {
    const auto dir = FreshDir("ads-garbage");
    auto scene = BuiltInScene();
    // A string is handed over as the raw answer, so the broken JSON reaches the module itself.
    scene["config"] = "{\"status\":1, this is not json";
    auto r = RunDevice(dir, "garbage",
                       kBoot + kOffer + "run 0.3\nprint object Canvas/Tips(Clone)\nprint object __dynamic_event__\nrun 20\nprint object BrickGenerate\n",
                       "--ads yes --now 2024-03-07T12:00:00 " + HostConfig(dir, "not-json", scene));
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    EXPECT_EQ(r.lines[0]["active"], true);
    EXPECT_EQ(r.lines[1]["configured"], false);
    EXPECT_EQ(r.lines[1]["requests"]["NO_CONFIG"], 1);
    EXPECT_EQ(r.lines[2]["waving"], true) << "the game plays on";
}

TEST(AdModuleScript, EachBadPostLeavesOneLogLineAndChangesNoPool) {
    const auto dir = FreshDir("ads-bad-posts");
    // In order: an unknown event, a body that is not JSON, a result without the revert block that
    // names the unit, a unit in no pool, and a known unit under a network it does not belong to.
    // The last shows that network and unit must both match.
    const std::vector<std::string> posts = {
        "post __dynamic_event__ onSomethingElse {}",
        "post __dynamic_event__ onPlaySuccess this is not json",
        R"(post __dynamic_event__ onLoadSuccess {"code":0,"msg":""})",
        R"(post __dynamic_event__ onLoadFail {"revert":{"channel":"aster","unit":"nobody","unitType":1,"pool":1},"code":3,"msg":"x"})",
        R"(post __dynamic_event__ onPlaySuccess {"revert":{"channel":"zinc","unit":"vid-aster-1","unitType":1,"pool":1},"code":0,"msg":""})",
    };
    std::string script = "boot\nrun 5\nprint object __dynamic_event__\n";
    // The short run after each post gives the game time to handle it before the next.
    for (const auto& p : posts) script += p + "\nrun 0.1\n";
    script += "print object __dynamic_event__\nprint host\n";
    auto r = RunDevice(dir, "posts", script, "--now 2024-03-07T12:00:00");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    EXPECT_EQ(r.lines[0]["pools"], r.lines[1]["pools"]) << "no list changed";
    std::istringstream err(r.err);
    int lines = 0;
    // Adds 1 for a line that holds the prefix and 0 otherwise. The total has to equal the number
    // of posts, so one event dropped silently or reported twice fails the test.
    for (std::string line; std::getline(err, line);) lines += line.find("LoadEvents:") != std::string::npos;
    EXPECT_EQ(lines, static_cast<int>(posts.size())) << r.err;
    const auto& host = r.lines[2]["host"];
    EXPECT_GT(host["adCalls"]["LoadAd"], 0);
    EXPECT_EQ(host["adCalls"]["getAdConfig"], 1);
    EXPECT_FALSE(host["adLogs"].empty()) << "every log and analytics call is recorded";
}

TEST(AdModuleScript, TheAdCommandsNeedADevice) {
    const auto dir = FreshDir("ads-editor-commands");
    auto file = WriteFile(dir / "s.txt", "boot\npost __dynamic_event__ onClose {}\n");
    // No platform option is passed, so the game starts as the editor, and the refused command ends
    // the run with status 2.
    auto r = RunGame("--data-dir '" + (dir / "data").string() + "' --script '" + file.string() + "'");
    EXPECT_EQ(r.status, 2) << "post is refused in the editor";
}
