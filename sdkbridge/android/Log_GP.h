/*
 * Sends each log field to the platform as soon as it is set, through one of two helpers chosen by
 * the argument's type. No field value is kept on this side, so nothing can be read back or sent
 * again from here. `Init` must attach the class before the first field, or the values set until
 * then are lost.
 */
#pragma once
#include "sdkbridge/ILog.h"
#include "sdkbridge/android/HostClass.h"

namespace bulwark::sdk {

/// Structured logs on the phone: "initLogT", one setter call per field (the method's name
/// with a lower-case first letter) and "sendLog" on the platform's log class.
class Log_GP : public ILog {
public:
    void Init() override;
    // `logType` is not remembered, so the caller passes it again to `SendLog`.
    void InitLog(int logType) override { Int("initLogT", logType); }
    void SendLog(int logType) override { Int("sendLog", logType); }
    void SetDeathScore(int v) override { Int("setDeathScore", v); }
    void SetDeathDistance(int v) override { Int("setDeathDistance", v); }
    void SetDeathRoadName(int v) override { Int("setDeathRoadName", v); }
    // The spelling is part of the name looked up on the platform, so correcting it only here would
    // call a different method.
    void SetDeathRevieveCount(int v) override { Int("setDeathRevieveCount", v); }
    void SetDeathItemCosts(const std::string& v) override { Text("setDeathItemCosts", v); }
    void SetDeathDiamondNum(int v) override { Int("setDeathDiamondNum", v); }
    void SetDeathResult(int v) override { Int("setDeathResult", v); }
    void SetDeathItems(const std::string& v) override { Text("setDeathItems", v); }
    void SetDeathGameStar(int v) override { Int("setDeathGameStar", v); }
    void SetDeathCoinCollection(int v) override { Int("setDeathCoinCollection", v); }
    void SetDeathGameTime(int v) override { Int("setDeathGameTime", v); }
    void SetDeathPath(int v) override { Int("setDeathPath", v); }
    // Hero ids travel as text, unlike the numeric item ids.
    void SetDeathHeroId(const std::string& v) override { Text("setDeathHeroId", v); }
    void SetConsumeItemId(int v) override { Int("setConsumeItemId", v); }
    void SetConsumeDistance(int v) override { Int("setConsumeDistance", v); }
    void SetConsumeMaxLevel(int v) override { Int("setConsumeMaxLevel", v); }
    void SetConsumeCardNum(int v) override { Int("setConsumeCardNum", v); }
    void SetConsumeDiamondNum(int v) override { Int("setConsumeDiamondNum", v); }
    void SetConsumePath(int v) override { Int("setConsumePath", v); }
    void SetConsumeHeroId(const std::string& v) override { Text("setConsumeHeroId", v); }
    void SetPageType(int v) override { Int("setPageType", v); }
    void SetPageFrom(const std::string& v) override { Text("setPageFrom", v); }
    void SetPageTo(const std::string& v) override { Text("setPageTo", v); }
    void SetPageRemark(const std::string& v) override { Text("setPageRemark", v); }

private:
    // The platform's return value is discarded, so a setter gives its caller no sign that the call
    // failed.
    void Int(const char* method, int value) { mJava.Call(method, {std::int32_t{value}}); }
    void Text(const char* method, const std::string& value) { mJava.Call(method, {value}); }
    HostClass mJava;
};

}  // namespace bulwark::sdk
