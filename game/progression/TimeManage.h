#pragma once
#include "engine/core/Component.h"

#include <string>

namespace bulwark {

/// Named timestamps: a local date-time kept as text under "SaveLastTimeTo" + name, and the
/// countdown text of the boss button. No step of the game saves such a stamp yet, so
/// `CheckTime` answers 0 today; `SaveNowTime` writes one that it reads back.
class TimeManage : public engine::Behaviour {
public:
    /// The text form of a saved time: local date and time to the second.
    static constexpr const char* kFormat = "%Y/%m/%d %H:%M:%S";

    [[nodiscard]] static TimeManage* Instance();
    void Awake() override;

    int timetest = 100;  ///< read by nothing

    /// Writes the local date-time of now under "SaveLastTimeTo" + `name`, in `kFormat`.
    static void SaveNowTime(const std::string& name);
    /// Whole seconds from the time saved under "SaveLastTimeTo" + `name` to now; 0 when
    /// nothing is saved, and 0 with a log line when the saved text is not a time.
    [[nodiscard]] static int CheckTime(const std::string& name);
    /// "0" for 0 s or less, else minutes ":" seconds without leading zeros (65 gives "1:5").
    [[nodiscard]] static std::string ShowCountDown(float timenum);
};

}  // namespace bulwark
