#pragma once
#include <string>

namespace bulwark::sdk {

/// Structured-log record types (numbers are part of the contract with the platform).
enum class LogType : int { Death = 1, Consume = 2, Output = 5, Temporary = 6, Click = 7, PageJump = 8, ScreenShown = 10 };

/// Structured logs of one platform: a record is opened by `InitLog`, filled field by field
/// and sent by `SendLog` of the same type.
class ILog {
public:
    virtual ~ILog() = default;
    virtual void Init() = 0;
    virtual void InitLog(int logType) = 0;
    virtual void SendLog(int logType) = 0;
    virtual void SetDeathScore(int score) = 0;
    virtual void SetDeathDistance(int distance) = 0;
    virtual void SetDeathRoadName(int deadRoadName) = 0;
    virtual void SetDeathRevieveCount(int revieveCount) = 0;
    virtual void SetDeathItemCosts(const std::string& itemCosts) = 0;
    virtual void SetDeathDiamondNum(int diamondNum) = 0;
    virtual void SetDeathResult(int result) = 0;
    virtual void SetDeathItems(const std::string& items) = 0;
    virtual void SetDeathGameStar(int gameStar) = 0;
    virtual void SetDeathCoinCollection(int coinCollection) = 0;
    virtual void SetDeathGameTime(int gameTime) = 0;
    virtual void SetDeathPath(int path) = 0;
    virtual void SetDeathHeroId(const std::string& heroId) = 0;
    virtual void SetConsumeItemId(int itemId) = 0;
    virtual void SetConsumeDistance(int distance) = 0;
    virtual void SetConsumeMaxLevel(int maxLevel) = 0;
    virtual void SetConsumeCardNum(int cardNum) = 0;
    virtual void SetConsumeDiamondNum(int diamondNum) = 0;
    virtual void SetConsumePath(int path) = 0;
    virtual void SetConsumeHeroId(const std::string& heroId) = 0;
    virtual void SetPageType(int type) = 0;
    virtual void SetPageFrom(const std::string& from) = 0;
    virtual void SetPageTo(const std::string& to) = 0;
    virtual void SetPageRemark(const std::string& remark) = 0;

    /// The stock line for an operation a platform lacks.
    static void printNotImpl(const std::string& method);
};

}  // namespace bulwark::sdk
