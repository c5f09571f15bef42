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
/// when it goes). So far the kill counter's red dot reads them; the milestone and claim pages
/// come with the chests.
class BoxawardSystem {
public:
    BoxawardSystem() = delete;

    /// Reads "NowTarget" and the states ("BoxawardState" + position), loads the table and
    /// re-tests the milestones. Without a shipped table there are no milestones.
    static void InitBoxawardXml();
    /// Re-tests the milestones up to the current target: one that is reached and not yet
    /// claimed becomes claimable (written at once) and shows the kill counter's red dot.
    /// Nothing happens once every milestone was reached (`NowTarget` -1).
    static void Refresh();
    /// Writes "NowTarget" and every state.
    static void SaveData();

    /// True when any milestone can be claimed.
    [[nodiscard]] static bool AnyClaimable();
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
