/*
 * Counts successful video plays during the first day and sends an analytics event when a count
 * reaches a milestone. Counters and sent flags live in DataHelper's store, and each milestone goes
 * to both Firebase and Facebook.
 */
#include "admodule/VideoEvents.h"

#include "admodule/DataHelper.h"
#include "admodule/IPlat.h"
#include "admodule/KAdsAPI.h"
#include "admodule/PlatManager.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace bulwark::ads {

namespace {

void Send(const std::string& name) {
    if (IPlat* plat = PlatManager::CurrentPlat()) {
        plat->SendFirebaseLog(name, "");
        plat->SendFacebookLog(name, "");
    }
}

void Threshold(int count, int threshold, const std::string& prefix) {
    // The same text is the event's name and the key of its sent flag, such as
    // "VideoFirstDayCount_7", so renaming the event would also forget that it was sent.
    const std::string name = prefix + std::to_string(threshold);
    if (count >= threshold && DataHelper::GetInt(name, 0) != 1) {
        DataHelper::SetInt(name, 1);
        Send(name);
    }
}

}  // namespace

// A window of 24 hours from the first start, not the calendar day.
bool VideoEvents::isFirstDay() { return engine::Time::WallClock() - KAdsAPI::GetFirstInitTime() <= 86400.0; }

void VideoEvents::checkIsVideoLiker(const std::string& channel, AdType pool) {
    if (pool != AdType::Video || !isFirstDay()) return;
    try {
        std::string lower = channel;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower == "facebook") {
            const int n = DataHelper::GetInt("fb_video_success_times__", 0) + 1;
            DataHelper::SetInt("fb_video_success_times__", n);
            // A Facebook play counts here and in the overall total below. At n = 5, 3 is normally
            // flagged already, 5 is sent and 7 is not reached.
            for (int t : {3, 5, 7}) Threshold(n, t, "VideoFirstDayFBCount_");
        }
        const int m = DataHelper::GetInt("video_success_times__", 0) + 1;
        DataHelper::SetInt("video_success_times__", m);
        if (m > 2 && DataHelper::GetInt("__VideoLike__Send__", 0) != 1) {
            DataHelper::SetInt("__VideoLike__Send__", 1);
            Send("VideoLike");
        }
        for (int t : {7, 10, 13}) Threshold(m, t, "VideoFirstDayCount_");
    } catch (const std::exception&) {
        // milestones are best effort
    }
}

}  // namespace bulwark::ads
