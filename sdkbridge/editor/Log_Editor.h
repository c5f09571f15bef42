/*
 * Fulfils the structured-log interface with empty bodies, so game code can fill in and send
 * records without asking whether a platform is there. No call depends on another, and nothing is
 * kept between them.
 */
#pragma once
#include "sdkbridge/ILog.h"

namespace bulwark::sdk {

/// Structured logs without a platform: everything is swallowed.
class Log_Editor : public ILog {
public:
    void Init() override {}
    void InitLog(int) override {}
    void SendLog(int) override {}
    // The death, consume and page setters drop their values, so a later SendLog has nothing to
    // read and no field can carry over from one record to the next.
    void SetDeathScore(int) override {}
    void SetDeathDistance(int) override {}
    void SetDeathRoadName(int) override {}
    void SetDeathRevieveCount(int) override {}
    void SetDeathItemCosts(const std::string&) override {}
    void SetDeathDiamondNum(int) override {}
    void SetDeathResult(int) override {}
    void SetDeathItems(const std::string&) override {}
    void SetDeathGameStar(int) override {}
    void SetDeathCoinCollection(int) override {}
    void SetDeathGameTime(int) override {}
    void SetDeathPath(int) override {}
    void SetDeathHeroId(const std::string&) override {}
    void SetConsumeItemId(int) override {}
    void SetConsumeDistance(int) override {}
    void SetConsumeMaxLevel(int) override {}
    void SetConsumeCardNum(int) override {}
    void SetConsumeDiamondNum(int) override {}
    void SetConsumePath(int) override {}
    void SetConsumeHeroId(const std::string&) override {}
    void SetPageType(int) override {}
    void SetPageFrom(const std::string&) override {}
    void SetPageTo(const std::string&) override {}
    void SetPageRemark(const std::string&) override {}
};

}  // namespace bulwark::sdk
