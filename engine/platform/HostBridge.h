#pragma once
#include "engine/core/Subsystem.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

/// An object of the game's that the host platform may question later (a proxy standing for
/// an interface the platform defines). The host keeps it as long as it wants.
class HostProxy {
public:
    virtual ~HostProxy() = default;
    /// The platform interface this proxy implements.
    [[nodiscard]] virtual std::string InterfaceName() const = 0;
    /// Answers the platform's question `method` (main thread only); "" for a method it lacks.
    virtual std::string Invoke(std::string_view method) = 0;
};

/// One argument of a call into the host platform. Widths are explicit because the platform
/// side (Java) tells a 32-bit int from a 64-bit long.
using HostArg = std::variant<bool, std::int32_t, std::int64_t, double, std::string, std::shared_ptr<HostProxy>>;
/// The answer of a host call: nothing (void methods, a missing class, a failed call) or a value.
using HostValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string>;

/// The platform side of the bridge: the Android layer on a phone, the desktop stand-in on a
/// desktop, a recording double in tests. Calls arrive on the main thread; the host answers
/// later by posting messages through `HostBridge::Post`.
class HostPlatform {
public:
    virtual ~HostPlatform() = default;
    /// Whether static calls on `className` can be made (a class handle exists).
    [[nodiscard]] virtual bool HasClass(std::string_view className) const = 0;
    /// Calls the static method `method` of `className` with `args` in order.
    virtual HostValue CallStatic(std::string_view className, std::string_view method, const std::vector<HostArg>& args) = 0;
    /// Once a frame, on the main thread, before messages are delivered (`realDelta` seconds).
    virtual void Update(double realDelta) {}
};

/// The engine's door to the host platform: static calls by class and method name, and
/// messages from the platform to named receivers (a receiver name, a method, one text).
///
/// `Post` may be called from any thread; messages are delivered on the main thread at the
/// start of the next frame, in the order posted. A message for a receiver that does not
/// exist (or no longer exists) is dropped with a debug line. Without a host every class is
/// missing and every call answers nothing.
class HostBridge : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::hostBridge;
    using Handler = std::function<void(std::string_view method, const std::string& text)>;

    /// Keeps a receiver registered for as long as it lives (move-only). It may outlive the
    /// bridge; it then does nothing when it ends.
    class Receiver {
    public:
        Receiver() = default;
        Receiver(Receiver&& other) noexcept;
        Receiver& operator=(Receiver&& other) noexcept;
        Receiver(const Receiver&) = delete;
        Receiver& operator=(const Receiver&) = delete;
        ~Receiver() { Reset(); }
        /// Unregisters now.
        void Reset();
        [[nodiscard]] bool IsRegistered() const noexcept { return id_ != 0; }

    private:
        friend class HostBridge;
        struct Registry;
        std::weak_ptr<Registry> registry_;
        std::uint64_t id_ = 0;
    };

    HostBridge();
    ~HostBridge() override;

    /// Installs the host (null removes it: every class then reads as missing). The old host
    /// is destroyed first.
    void SetHost(std::unique_ptr<HostPlatform> host);
    [[nodiscard]] HostPlatform* GetHost() const noexcept { return host_.get(); }

    /// Whether the host can reach `className`; false without a host.
    [[nodiscard]] bool HasClass(std::string_view className) const;
    /// Forwards a static call; nothing (and a debug line) when the class is missing.
    HostValue CallStatic(std::string_view className, std::string_view method, const std::vector<HostArg>& args = {});

    /// Registers `handler` for messages to `name`; a later registration under the same name
    /// takes the messages until it ends (then the earlier one gets them again).
    [[nodiscard]] Receiver AddReceiver(std::string name, Handler handler);
    [[nodiscard]] bool HasReceiver(std::string_view name) const;

    /// Queues a message for the receiver `name` (thread-safe).
    void Post(std::string receiver, std::string method, std::string text);
    /// Delivers what is queued now (the frame does this at its start).
    void DeliverMessages();
    [[nodiscard]] std::size_t GetQueuedCount() const;

    /// Frame hook: the host's update, then delivery.
    void OnInput() override;

    // Reading typed answers: the value when it has that type, else `fallback`.
    [[nodiscard]] static bool AsBool(const HostValue& v, bool fallback = false);
    [[nodiscard]] static std::int32_t AsInt(const HostValue& v, std::int32_t fallback = 0);
    [[nodiscard]] static std::int64_t AsLong(const HostValue& v, std::int64_t fallback = 0);
    [[nodiscard]] static double AsDouble(const HostValue& v, double fallback = 0.0);
    [[nodiscard]] static std::string AsString(const HostValue& v, const std::string& fallback = "");

private:
    struct Message {
        std::string receiver;
        std::string method;
        std::string text;
    };

    std::unique_ptr<HostPlatform> host_;
    std::shared_ptr<Receiver::Registry> registry_;
    mutable std::mutex queueMutex_;
    std::deque<Message> queue_;
};

}  // namespace engine
