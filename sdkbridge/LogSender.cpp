/*
 * Composes structured log records on whatever implementation `OrvControl` returns, and does
 * nothing when it returns none. The whole-record methods fetch the implementation once, open a
 * record, fill it and send it under the same type. The single-field methods fetch it on each call
 * and leave that order to the caller. No record data is kept here; it lives in the implementation.
 */
#include "sdkbridge/LogSender.h"

#include "sdkbridge/BridgeState.h"
#include "sdkbridge/ILog.h"
#include "sdkbridge/OrvControl.h"
#include "sdkbridge/SDKCallback.h"

namespace bulwark::sdk {

namespace {
// Asks the game's callback for a level, with `isMax` passed on to choose which one. Gives 0 while
// there is no bridge state or no callback is set.
int GameLevel(bool isMax) {
    BridgeState* s = GetBridgeState();
    return s && s->mInf ? s->mInf->GetGameLevel(isMax) : 0;
}
}  // namespace

void LogSender::Init() {
    if (ILog* impl = OrvControl::getLogImpl()) impl->Init();
}

// A win with distance 812.7 and score 1500.9 is recorded as result 1, distance 812 and score 1500.
void LogSender::SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds, int coinCollection) {
    SendPlayLog(isWin ? 1 : 0, revieveCount, distance, score, gameTimeSeconds, coinCollection);
}

// The result -100 keeps a start apart from a loss (0) and a win (1), since all three are sent as
// `LogType::Death`. Revives, distance and score are -1, time and coins 0.
void LogSender::SendStartGameLog() { SendPlayLog(-100, -1, -1.0f, -1.0f, 0, 0); }

void LogSender::SendPlayLog(int code, int revieveCount, float distance, float score, int gameTimeSeconds, int coinCollection) {
    ILog* impl = OrvControl::getLogImpl();
    if (!impl) return;
    // `InitLog` must come before the setters and `SendLog` after them, both with the same type.
    impl->InitLog(static_cast<int>(LogType::Death));
    // The cast drops the fraction, and its result is defined only while the float fits an int; the
    // same holds for the distance.
    impl->SetDeathScore(static_cast<int>(score));
    impl->SetDeathDistance(static_cast<int>(distance));
    // The road name field carries the game's level, asked for at the moment of sending.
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
    // The hero field holds a kind and the item: buying item 205 gives "1_205", the other case
    // "4_205".
    impl->SetConsumeHeroId(std::to_string(isBuyItem ? 1 : 4) + "_" + std::to_string(itemIdFor));
    // The field names do not match the contents: the card number carries the currency id, and the
    // diamond number below carries the amount spent.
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
    // Type 1 marks a page, 2 marks anything else.
    impl->SetPageType(isPage ? 1 : 2);
    impl->SetPageFrom(from);
    impl->SetPageTo(to);
    impl->SetPageRemark(mark);
    impl->SendLog(static_cast<int>(LogType::PageJump));
}

// Opens a record for callers that fill it themselves: the setters follow, then `SendLog` with the
// same number. The number is passed on without a check against `LogType`.
void LogSender::InitLog(int logType) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->InitLog(logType);
}

void LogSender::SendLog(int logType) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SendLog(logType);
}

// Like the setters after it, this drops the value silently when there is no implementation.
void LogSender::SetDeathScore(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathScore(value);
}

void LogSender::SetDeathDistance(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathDistance(value);
}

void LogSender::SetDeathRoadName(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathRoadName(value);
}

void LogSender::SetDeathRevieveCount(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathRevieveCount(value);
}

// `SendPlayLog` does not fill this field, nor the star, path, item cost, item and hero fields. A
// record that needs them has to be built with `InitLog`, the setters and `SendLog`.
void LogSender::SetDeathDiamondNum(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathDiamondNum(value);
}

void LogSender::SetDeathResult(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathResult(value);
}

void LogSender::SetDeathGameStar(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathGameStar(value);
}

void LogSender::SetDeathCoinCollection(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathCoinCollection(value);
}

void LogSender::SetDeathGameTime(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathGameTime(value);
}

void LogSender::SetDeathPath(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathPath(value);
}

void LogSender::SetConsumeItemId(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetConsumeItemId(value);
}

// Takes the level from the caller, whereas `SendConsumeLog` asks the game for it.
void LogSender::SetConsumeMaxLevel(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetConsumeMaxLevel(value);
}

void LogSender::SetConsumeCardNum(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetConsumeCardNum(value);
}

void LogSender::SetConsumeDiamondNum(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetConsumeDiamondNum(value);
}

void LogSender::SetConsumePath(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetConsumePath(value);
}

void LogSender::SetPageType(int value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetPageType(value);
}

void LogSender::SetDeathItemCosts(const std::string& value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathItemCosts(value);
}

void LogSender::SetDeathItems(const std::string& value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathItems(value);
}

void LogSender::SetDeathHeroId(const std::string& value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetDeathHeroId(value);
}

// Passes the text unchanged; a caller who wants the "1_205" form of `SendConsumeLog` must build
// it.
void LogSender::SetConsumeHeroId(const std::string& value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetConsumeHeroId(value);
}

void LogSender::SetPageFrom(const std::string& value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetPageFrom(value);
}

void LogSender::SetPageTo(const std::string& value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetPageTo(value);
}

void LogSender::SetPageRemark(const std::string& value) {
    if (ILog* impl = OrvControl::getLogImpl()) impl->SetPageRemark(value);
}

}  // namespace bulwark::sdk
