#include "sdkbridge/LogSender.h"

#include "sdkbridge/BridgeState.h"
#include "sdkbridge/ILog.h"
#include "sdkbridge/OrvControl.h"
#include "sdkbridge/SDKCallback.h"

namespace bulwark::sdk {

namespace {
int GameLevel(bool isMax) {
    BridgeState* s = GetBridgeState();
    return s && s->mInf ? s->mInf->GetGameLevel(isMax) : 0;
}
}  // namespace

void LogSender::Init() {
    if (ILog* impl = OrvControl::getLogImpl()) impl->Init();
}

void LogSender::SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds, int coinCollection) {
    SendPlayLog(isWin ? 1 : 0, revieveCount, distance, score, gameTimeSeconds, coinCollection);
}

void LogSender::SendStartGameLog() { SendPlayLog(-100, -1, -1.0f, -1.0f, 0, 0); }

void LogSender::SendPlayLog(int code, int revieveCount, float distance, float score, int gameTimeSeconds, int coinCollection) {
    ILog* impl = OrvControl::getLogImpl();
    if (!impl) return;
    impl->InitLog(static_cast<int>(LogType::Death));
    impl->SetDeathScore(static_cast<int>(score));
    impl->SetDeathDistance(static_cast<int>(distance));
    impl->SetDeathRoadName(GameLevel(false));
    impl->SetDeathRevieveCount(revieveCount);
    impl->SetDeathCoinCollection(coinCollection);
    impl->SetDeathGameTime(gameTimeSeconds);
    impl->SetDeathResult(code);
    impl->SendLog(static_cast<int>(LogType::Death));
}

void LogSender::SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor, int consumePath) {
    ILog* impl = OrvControl::getLogImpl();
    if (!impl) return;
    impl->InitLog(static_cast<int>(LogType::Consume));
    impl->SetConsumeHeroId(std::to_string(isBuyItem ? 1 : 4) + "_" + std::to_string(itemIdFor));
    impl->SetConsumeCardNum(coinOrDiamondId);
    impl->SetConsumeItemId(itemIdFor);
    impl->SetConsumeDiamondNum(costCount);
    impl->SetConsumePath(consumePath);
    impl->SetConsumeMaxLevel(GameLevel(true));
    impl->SendLog(static_cast<int>(LogType::Consume));
}

void LogSender::SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark) {
    ILog* impl = OrvControl::getLogImpl();
    if (!impl) return;
    impl->InitLog(static_cast<int>(LogType::PageJump));
    impl->SetPageType(isPage ? 1 : 2);
    impl->SetPageFrom(from);
    impl->SetPageTo(to);
    impl->SetPageRemark(mark);
    impl->SendLog(static_cast<int>(LogType::PageJump));
}

}  // namespace bulwark::sdk
