/*
 * Fetches a page holding the Unix time and hands the result to the caller at a later input step.
 * Request passes the question to the source, whose answer goes into a mutex-guarded inbox from
 * whichever thread it comes; DeliverAnswers empties the inbox and runs the callbacks. When
 * switched offline, a failure takes the same path through the inbox.
 */
#include "engine/platform/NetworkTime.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

void ClockTimeSource::Fetch(const std::string&, Done done) { done(true, Body(clock_.GetWallClock())); }

std::string ClockTimeSource::Body(double epochSeconds) {
    // Negative times become 0, and the padding below keeps ten digits, which ParseSeconds
    // requires: 5.7 gives "unixtime=0000000005".
    const auto seconds = static_cast<long long>(std::floor(epochSeconds < 0 ? 0 : epochSeconds));
    char text[40];
    std::snprintf(text, sizeof text, "unixtime=%010lld", seconds);
    return text;
}

struct NetworkTime::Inbox {
    std::mutex mutex;
    std::deque<Arrived> arrived;
};

// An empty environment variable counts as unset. Installing the default source needs a current
// engine, so construction without one aborts.
NetworkTime::NetworkTime() : inbox_(std::make_shared<Inbox>()), address_(kDefaultAddress) {
    if (const char* address = std::getenv("BULWARK_TIME_ADDRESS"); address && *address) address_ = address;
    SetSource(nullptr);
}

NetworkTime::~NetworkTime() = default;

void NetworkTime::SetSource(std::unique_ptr<NetworkTimeSource> source) {
    if (!source) {
        Engine* engine = Engine::Current();
        if (!engine) {
            LogLine(LogLevel::Error) << "network time: no engine for the clock source";
            std::abort();
        }
        source = std::make_unique<ClockTimeSource>(engine->GetClock());
    }
    source_ = std::move(source);
}

void NetworkTime::Request(Answer answer) {
    ++outstanding_;
    if (!online_) {
        std::lock_guard lock(inbox_->mutex);
        inbox_->arrived.push_back({std::move(answer), false, {}});
        return;
    }
    // The source may answer from another thread, and after this subsystem is gone: the
    // answer only lands in the inbox, which it keeps alive.
    std::weak_ptr<Inbox> inbox = inbox_;
    // Copies of the callback share this one answer, and the first call moves it out, so the source
    // must call done just once.
    auto shared = std::make_shared<Answer>(std::move(answer));
    source_->Fetch(address_, [inbox, shared](bool ok, std::string body) {
        if (auto box = inbox.lock()) {
            std::lock_guard lock(box->mutex);
            box->arrived.push_back({std::move(*shared), ok, std::move(body)});
        }
    });
}

void NetworkTime::DeliverAnswers() {
    std::deque<Arrived> ready;
    {
        std::lock_guard lock(inbox_->mutex);
        // Callbacks run outside the lock because an answer may call Request, which can lock the
        // same inbox on this thread. Such new answers wait for the next delivery.
        ready.swap(inbox_->arrived);
    }
    for (auto& a : ready) {
        // Counted down before the callback, so GetPendingCount no longer includes the answer being
        // handled.
        if (outstanding_ > 0) --outstanding_;
        if (a.answer) a.answer(a.ok, a.body);
    }
}

std::size_t NetworkTime::GetPendingCount() const { return outstanding_; }

std::optional<std::int64_t> NetworkTime::ParseSeconds(std::string_view body) {
    const auto eq = body.find('=');
    // For "unixtime=1735689000" the "=" is at 8 and the size is 19, leaving exactly 10 characters,
    // read from index 9 to 18.
    if (eq == std::string_view::npos || body.size() - eq - 1 < 10) return std::nullopt;
    std::int64_t seconds = 0;
    for (std::size_t i = eq + 1; i < eq + 11; ++i) {
        const char c = body[i];
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10 + (c - '0');
    }
    return seconds;
}

}  // namespace engine
