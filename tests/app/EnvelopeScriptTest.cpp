/*
 * A scripted run follows one envelope from its appearance through the tap and the video to the
 * payment, and checks the gold and the timing at each stage. Prints are placed just before and
 * just after the moments of interest, so the `run` lengths and the order of the eight printed
 * lines belong together. FindKey picks single fields out of the printed objects, so the checks do
 * not depend on how those are nested.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <string>

using namespace testutil;

namespace {

/// The first value named `key` anywhere in `j` (null when none).
nlohmann::json FindKey(const nlohmann::json& j, const std::string& key) {
    // An object's own keys are tried before its nested values, so a match higher up hides one
    // deeper down the same branch.
    if (j.is_object()) {
        if (auto it = j.find(key); it != j.end()) return *it;
        // A nested key whose value is null counts as not found, and the search goes on.
        for (const auto& [name, value] : j.items())
            if (auto found = FindKey(value, key); !found.is_null()) return found;
    } else if (j.is_array()) {
        for (const auto& value : j)
            if (auto found = FindKey(value, key); !found.is_null()) return found;
    }
    return nullptr;
}

}  // namespace

// The envelope comes out 20 s after the start; tapped, it pauses the game behind its pop,
// and its video pays ten times the rounded quick-buy price (122.5043 after three purchases)
// 1.9 s later, through the coin flight. The shop page holds the game meanwhile, so no kill
// pays in between.
TEST(EnvelopeScript, AnEnvelopeTappedAndWatchedPaysTenTimesTheRoundedPrice) {
    // The first two prints fall at 19.5 s and 20.5 s, around the envelope's appearance at 20 s.
    // The last two Gold prints fall 1.8 s and 2.0 s after the video is started, around the payment
    // at 1.9 s.
    auto dir = FreshDir("envelope-script");
    auto script = WriteFile(dir / "envelope.txt", SettledTutorialScript() +
                                                      "set buyTimes0 int 3\n"
                                                      "boot\n"
                                                      "run 19.5\n"
                                                      "print object Canvas/EnvelopePanel\n"
                                                      "run 1\n"
                                                      "print object Canvas/EnvelopePanel\n"
                                                      "tap Canvas/EnvelopePanel/envelope\n"
                                                      "print timescale\n"
                                                      "print object Canvas/envelopeRewardPop\n"
                                                      "tap Canvas/envelopeRewardPop/adBtn\n"
                                                      "tap ShootShopShop_Button\n"
                                                      "print pref Gold\n"
                                                      "run 1.8\n"
                                                      "print pref Gold\n"
                                                      "run 0.2\n"
                                                      "print pref Gold\n"
                                                      "print object Canvas/EnvelopePanel\n"
                                                      "quit\n");
    auto r = RunGame("--seed 5 --data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 8u) << r.out;
    EXPECT_EQ(FindKey(lines[0], "envelope"), false) << lines[0].dump();
    EXPECT_EQ(FindKey(lines[1], "envelope"), true) << lines[1].dump();
    EXPECT_EQ(lines[2]["timescale"], 0.0) << "paused behind the pop";
    // The price is rounded before it is multiplied: 122.5043 becomes 123, and ten times that is
    // 1230. Multiplying first would give about 1225.
    EXPECT_EQ(FindKey(lines[3], "gold"), 1230.0) << lines[3].dump();
    // Printed with no `run` since the video button was tapped, so it is the balance before any
    // payment.
    const double before = std::stod(lines[4]["value"].get<std::string>());
    EXPECT_EQ(std::stod(lines[5]["value"].get<std::string>()), before) << "not before the first coin lands";
    // The exact comparison works only because nothing else pays during these two seconds.
    EXPECT_EQ(std::stod(lines[6]["value"].get<std::string>()), before + 1230.0);
    // The tolerance is smaller than the tenth of a second between the payment and this print, so a
    // countdown that had run in that time would fail.
    EXPECT_NEAR(FindKey(lines[7], "_time").get<double>(), 30.0, 0.05) << "the next envelope in 30 s";
}
