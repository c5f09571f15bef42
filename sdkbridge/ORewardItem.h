#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bulwark::sdk {

/// What a reward record asks the game to do.
enum class ORewardType : int {
    AddItem = 0,           ///< add an item
    UpgradeItem = 1,       ///< upgrade an item
    UnlockToLevel = 2,     ///< unlock up to the given level
    UnlockNextLevels = 3,  ///< unlock the following levels
    OpenAllLevels = 4,     ///< open all levels
    ConsumeItem = 5,       ///< consume an item
    Unknown = 6,           ///< a kind this game does not know
};

/// One reward from a gift code or from the server: an item, how many, and of which kind.
struct ORewardItem {
    int itemId = 0;
    int count = 0;
    int typeId = 0;
    ORewardType type = ORewardType::AddItem;
    friend bool operator==(const ORewardItem&, const ORewardItem&) = default;
};

using ORewardList = std::vector<ORewardItem>;
/// A gift-code answer: the answer text and its rewards, or (nothing, nothing) when the code
/// gave nothing or the answer could not be read.
using CDKeyCallback = std::function<void(const std::optional<std::string>& message, const std::optional<ORewardList>& items)>;

/// Builds the reward list of a JSON array of "typeId_itemId_count" texts, in order; a part
/// that is not an integer counts as 0.
[[nodiscard]] ORewardList ParseRewardItems(const nlohmann::json& array);
/// The kind of a reward from its type and item numbers.
[[nodiscard]] ORewardType RewardTypeFor(int typeId, int itemId) noexcept;

}  // namespace bulwark::sdk
