#pragma once
#include <string>

namespace bulwark::sdk {

/// The facade's structured-log composer: fills and sends a whole record in one go through
/// the log implementation `OrvControl` chooses, so records never interleave.
class LogSender {
public:
    void Init();
    /// The death record of a play: result 1 for a win, 0 otherwise.
    void SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds, int coinCollection);
    /// A start-of-play record (result -100).
    void SendStartGameLog();
    /// The death record with result `code`; score and distance are cut toward zero.
    void SendPlayLog(int code, int revieveCount, float distance, float score, int gameTimeSeconds, int coinCollection);
    void SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor, int consumePath);
    void SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark);
    // Plain forwards to the log implementation, one field at a time.
    void InitLog(int logType);
    void SendLog(int logType);
    void SetDeathScore(int value);
    void SetDeathDistance(int value);
    void SetDeathRoadName(int value);
    void SetDeathRevieveCount(int value);
    void SetDeathDiamondNum(int value);
    void SetDeathResult(int value);
    void SetDeathGameStar(int value);
    void SetDeathCoinCollection(int value);
    void SetDeathGameTime(int value);
    void SetDeathPath(int value);
    void SetConsumeItemId(int value);
    void SetConsumeMaxLevel(int value);
    void SetConsumeCardNum(int value);
    void SetConsumeDiamondNum(int value);
    void SetConsumePath(int value);
    void SetPageType(int value);
    void SetDeathItemCosts(const std::string& value);
    void SetDeathItems(const std::string& value);
    void SetDeathHeroId(const std::string& value);
    void SetConsumeHeroId(const std::string& value);
    void SetPageFrom(const std::string& value);
    void SetPageTo(const std::string& value);
    void SetPageRemark(const std::string& value);
    /// Not forwarded: the consumption record carries no distance.
    void SetConsumeDistance(int distance) {}
    /// A page log of another form; it sends nothing.
    void SendPageLog(int logType, const std::string& data, const std::string& callback) {}
};

}  // namespace bulwark::sdk
