#pragma once
#include <cstdint>
#include <string>

namespace bulwark::sdk {

/// Ready-made analytics events built on the facade: stream events, platform events and the
/// platform's test toasts. The three "first visit" events are sent once per install; their
/// tags live in the preferences store as "tag_" + tag = 1.
class GameEvents {
public:
    GameEvents() = delete;

    [[nodiscard]] static bool isTagSend(const std::string& tag);
    /// Marks the tag sent and saves the store at once.
    static void setTagSend(const std::string& tag);

    static void sendEnterMainPage();
    static void sendEnterLevelPage();
    static void sendEnterRolePage();
    static void sendStartTutorial();
    static void sendEndTutorial();
    static void sendGameStart(int level);
    static void sendGameResult(int level, bool result);
    static void sendLevelUp(const std::string& character, std::int64_t level);
    static void sendSpendVirtualCurrency(const std::string& itemName, const std::string& virtualCurrencyName, double value);
    static void sendEarnVirtualCurrency(const std::string& virtualCurrencyName, double value);

private:
    static void SendOnce(const std::string& tag, const std::string& toast);
};

}  // namespace bulwark::sdk
