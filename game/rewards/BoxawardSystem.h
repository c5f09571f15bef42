#pragma once
#include "game/foundation/XmlSchema.h"

#include <string>
#include <vector>

namespace bulwark {

/// One milestone of "DataConfig/BoxAward" (root "BoxAwards", records "BoxAward").
struct BoxawardData {
    int ID = 0;              ///< the milestone kind, 1 to 10 (the counter it tests)
    std::string Locked;      ///< the key of its target text
    int Value1 = 0;          ///< the target
    std::vector<int> AwardContent;
    std::vector<int> AwardCount;
    std::vector<std::string> Icon;
    [[nodiscard]] static const XmlSchema<BoxawardData>& Schema();
};

/// A milestone's claim state.
enum class GetState { Lock = 0, CanGet = 1, Got = 2 };

/// The lifetime milestones that open a chest: the table, the current target and the claim
/// states, kept for the scene (the kill counter loads them when it starts and saves them
/// when it goes). The milestone page (`Boxaward`) moves the target on; the claim page
/// (`GetBoxAward`) marks one claimable milestone taken for each chest it draws.
class BoxawardSystem {
public:
    BoxawardSystem() = delete;

    /// Reads "NowTarget" and the states ("BoxawardState" + position), loads the table and
    /// re-tests the milestones. Without a shipped table there are no milestones. A malformed
    /// record is skipped, and a stored target or state out of range is clamped, with a log line.
    static void InitBoxawardXml();
    /// Re-tests the milestones up to the current target: one that is reached and not yet
    /// claimed becomes claimable (written at once) and shows the kill counter's red dot.
    /// Nothing happens once every milestone was reached (`NowTarget` -1).
    static void Refresh();
    /// Writes "NowTarget" and every state.
    static void SaveData();

    /// True when any milestone can be claimed.
    [[nodiscard]] static bool AnyClaimable();
    /// How many milestones can be claimed.
    [[nodiscard]] static int CanGetCount();
    /// How many of the milestones before position `index` can be claimed.
    [[nodiscard]] static int Count(int index);
    /// Marks the first claimable milestone taken (written at once); its position, or -1
    /// when none can be claimed.
    static int TakeFirstCanGet();
    /// The gold to spend for a gold-spent milestone of `target`: the promotion discount
    /// ("rankAddition_DISCOUNT", percent) comes off.
    [[nodiscard]] static float DiscountedTarget(int target);
    /// The counter that milestone kind `kind` tests (0 for an unknown kind).
    [[nodiscard]] static float Counter(int kind);
    /// Whether milestone `record` has been reached by the counters now.
    [[nodiscard]] static bool IsReached(const BoxawardData& record);

    /// The state of the running scene: `NowTarget`, the records and their states.
    struct State {
        int NowTarget = 0;
        std::vector<BoxawardData> boxawardDatas;
        std::vector<GetState> boxawardStates;
    };
    [[nodiscard]] static State& Get();
};

}  // namespace bulwark
