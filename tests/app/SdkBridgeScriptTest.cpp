/*
 * Posts messages to the game's two platform receivers from a script and checks what each platform
 * setting makes of them. On a device, both receivers exist, and a batch of malformed posts must
 * leave the save as it was and one line each on the error stream. In the editor, the second
 * receiver is absent and asking for it fails the run. The JSON output and the error text are
 * captured apart, because the tests check both.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace testutil;

namespace {

// The status stays -1 when the child could not be started or did not exit normally, so it cannot
// be mistaken for a clean exit.
struct ScriptRun {
    int status = -1;
    std::vector<nlohmann::json> lines;
    std::string out, err;
};

// Files are named after the platform and the save lives in dir, so two calls with the same dir and
// platform continue one save and overwrite each other's script and error file.
ScriptRun RunScript(const std::filesystem::path& dir, const std::string& platform, const std::string& script) {
    auto file = WriteFile(dir / (platform + ".txt"), SettledTutorialScript() + script);
    const auto errFile = dir / (platform + ".err");
    const std::string cmd = std::string("'") + BULWARK_BINARY + "' --seed 7 --now 2024-03-07T12:00:00 --data-dir '" +
                            (dir / "data").string() + "' --platform " + platform + " --script '" + file.string() + "' 2>'" +
                            errFile.string() + "'";
    ScriptRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.lines = JsonLines(r.out);
    // Read only after pclose has waited for the child, when the error file is complete.
    std::ifstream e(errFile);
    std::stringstream es;
    es << e.rdbuf();
    r.err = es.str();
    return r;
}

const std::string kSave = "print pref Gold\nprint pref star\nprint pref first_open_day_\n";

}  // namespace

TEST(SdkBridgeScript, OnADeviceBothReceiversExistAndEachMalformedPostLeavesOneLineAndTheSaveAlone) {
    const auto dir = FreshDir("sdk-receivers");
    const std::vector<std::string> posts = {
        "post JavaCallback11 onMailCountChanged many",
        "post JavaCallback11 UseUIMode sideways",
        "post JavaCallback11 giveUserReward this is not json",
        R"(post JavaCallback11 giveUserReward {"status":1})",
        R"(post JavaCallback11 giveUserReward {"status":1,"data":"1_0_500"})",
        "post JavaCallback11 reduceUserItems 5",
        "post JavaCallback11 onGotPackListData [1,2]",
        "post JavaCallback11 openTheVault {}",
        "post SDKLinkUI AddItem nope",
        "post SDKLinkUI reduceUserItems 1_x",
        "post SDKLinkUI danceParty 1",
    };
    std::string script = "boot\nrun 1\nprint object JavaCallback11\nprint object SDKLinkUI\nprint host\n" + kSave;
    for (const auto& p : posts) script += p + "\nrun 0.1\n";
    script += kSave;
    const auto r = RunScript(dir, "device", script);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Three object and host prints, then the three save prints before the posts and the same three
    // after them, which makes nine.
    ASSERT_EQ(r.lines.size(), 9u) << r.out;
    const auto& account = r.lines[2]["host"]["account"];
    EXPECT_EQ(account["calls"][0], "initAPI");
    std::vector<std::string> sent;
    for (const auto& m : account["sent"]) sent.push_back(m["receiver"].get<std::string>() + " " + m["method"].get<std::string>());
    EXPECT_EQ(sent, (std::vector<std::string>{"JavaCallback11 onGotPackListData", "JavaCallback11 onMailCountChanged"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.lines[3 + i], r.lines[6 + i]) << "the save is unchanged: " << r.lines[3 + i];
    std::istringstream err(r.err);
    int dropped = 0;
    // Each matching line adds one, since the comparison yields 0 or 1. The total must equal the
    // number of posts, so both a silent drop and a doubled message show up.
    for (std::string line; std::getline(err, line);) dropped += line.find(" dropped") != std::string::npos;
    EXPECT_EQ(dropped, static_cast<int>(posts.size())) << r.err;
}

TEST(SdkBridgeScript, TheEditorHasOnlyTheFirstReceiver) {
    const auto dir = FreshDir("sdk-editor");
    EXPECT_EQ(RunScript(dir, "editor", "boot\nrun 1\nprint object JavaCallback11\n").status, 0);
    const auto r = RunScript(dir, "editor", "boot\nrun 1\nprint object SDKLinkUI\n");
    EXPECT_NE(r.status, 0) << "no SDKLinkUI in the editor";
    EXPECT_NE(r.err.find("no object 'SDKLinkUI'"), std::string::npos) << r.err;
}
