/*
 * Decodes gift rewards written as "type_item_count" texts. Each array element is turned into text,
 * split at the underscores, read as up to three integers and given a reward kind by
 * `RewardTypeFor`. Bad parts become 0 instead of failing the list.
 */
#include "sdkbridge/ORewardItem.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace bulwark::sdk {

namespace {

// Accepts only a complete integer in int range; "", "12x" and an overflowing number all give 0.
int ToIntOrZero(std::string_view text) {
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (ec == std::errc() && p == text.data() + text.size()) ? value : 0;
}

std::string ElementText(const nlohmann::json& element) {
    if (element.is_string()) return element.get<std::string>();
    return element.dump();
}

}  // namespace

// For types 1 and 2 the item number plays no part; for type 3 it selects the kind of unlock.
ORewardType RewardTypeFor(int typeId, int itemId) noexcept {
    switch (typeId) {
        case 1: return ORewardType::AddItem;
        case 2: return ORewardType::UpgradeItem;
        case 3:
            if (itemId == -1) return ORewardType::OpenAllLevels;
            if (itemId == 0) return ORewardType::UnlockNextLevels;
            if (itemId == 1) return ORewardType::UnlockToLevel;
            return ORewardType::AddItem;  // an unlock with another item number keeps the default kind
        default: return ORewardType::Unknown;
    }
}

ORewardList ParseRewardItems(const nlohmann::json& array) {
    ORewardList items;
    if (!array.is_array()) return items;
    for (const auto& element : array) {
        // `text` must outlive the views cut from it below. A bare number works too: 2 reads as
        // "2", type 2 with item and count 0.
        const std::string text = ElementText(element);
        int parts[3] = {0, 0, 0};
        std::size_t start = 0;
        // An element with fewer than three parts leaves the missing ones at 0: a short
        // element should not cost the player the whole answer.
        for (int i = 0; i < 3 && start <= text.size(); ++i) {
            const std::size_t end = text.find('_', start);
            parts[i] = ToIntOrZero(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            // After a trailing underscore `start` equals the text size, and the next part is empty
            // and reads as 0.
            start = end + 1;
        }
        ORewardItem item;
        item.typeId = parts[0];
        item.itemId = parts[1];
        item.count = parts[2];
        // "3_-1_1" becomes type 3, item -1, count 1, which is `OpenAllLevels`. A fourth part would
        // be ignored.
        item.type = RewardTypeFor(item.typeId, item.itemId);
        // Unknown kinds are kept as well, so the list has one item per element, in the same order.
        items.push_back(item);
    }
    return items;
}

}  // namespace bulwark::sdk
