#pragma once
#include "engine/core/Subsystem.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Clock;

/// Where network-time pages come from. `Fetch` asks for the page at `address` and calls
/// `done` once with whether it arrived and its body; `done` may run on any thread (a real
/// HTTP source answers from its worker), at once or later.
class NetworkTimeSource {
public:
    using Done = std::function<void(bool ok, std::string body)>;
    virtual ~NetworkTimeSource() = default;
    virtual void Fetch(const std::string& address, Done done) = 0;
};

/// The desktop's source: no network is asked; the page is made from the engine's wall
/// clock (so `--now` and headless time drive it) in the page's form, "unixtime=" followed
/// by the ten digits of the whole Unix seconds.
class ClockTimeSource final : public NetworkTimeSource {
public:
    explicit ClockTimeSource(const Clock& clock) : clock_(clock) {}
    void Fetch(const std::string& address, Done done) override;
    /// The body for `epochSeconds`, e.g. "unixtime=1735689000".
    [[nodiscard]] static std::string Body(double epochSeconds);

private:
    const Clock& clock_;
};

/// The network-time requests of the game: one source (the clock source unless another is
/// installed), the page's address (a setting) and an on/off switch (`--network off` fails
/// every request). Answers are always handed over on the main thread, at the input step of
/// a later frame, never inside `Request`; a caller that may be gone by then guards its
/// answer with a handle.
class NetworkTime : public Subsystem {
public:
    /// Input step, after the host bridge (rank 400) and before the UI layout (800).
    static constexpr int frameRank = subsystem_rank::hostBridge + 50;
    using Answer = std::function<void(bool ok, const std::string& body)>;
    /// The page asked when no other address is set (BULWARK_TIME_ADDRESS overrides it).
    static constexpr std::string_view kDefaultAddress = "https://time.example.com/unixtime";

    NetworkTime();
    ~NetworkTime() override;

    /// Installs `source` (null puts the clock source back).
    void SetSource(std::unique_ptr<NetworkTimeSource> source);
    [[nodiscard]] NetworkTimeSource& GetSource() const noexcept { return *source_; }
    /// Off: every request fails (answers false with an empty body) without asking the source.
    void SetOnline(bool online) noexcept { online_ = online; }
    [[nodiscard]] bool IsOnline() const noexcept { return online_; }
    void SetAddress(std::string address) { address_ = std::move(address); }
    [[nodiscard]] const std::string& GetAddress() const noexcept { return address_; }

    /// Asks for the page; `answer` gets (ok, body) on the main thread in a later frame.
    void Request(Answer answer);
    /// Hands over the answers that have arrived (the frame does this at its input step).
    void DeliverAnswers();
    [[nodiscard]] std::size_t GetPendingCount() const;

    /// The Unix seconds of a page body: the ten digits right after its first "=" (more
    /// digits may follow and are ignored); none for any other body.
    [[nodiscard]] static std::optional<std::int64_t> ParseSeconds(std::string_view body);

    void OnInput() override { DeliverAnswers(); }

private:
    struct Arrived {
        Answer answer;
        bool ok;
        std::string body;
    };
    struct Inbox;

    std::unique_ptr<NetworkTimeSource> source_;
    std::shared_ptr<Inbox> inbox_;  // shared with sources' answers that may outlive this
    std::string address_;
    bool online_ = true;
    std::size_t outstanding_ = 0;
};

}  // namespace engine
