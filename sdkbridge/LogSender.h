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
};

}  // namespace bulwark::sdk
