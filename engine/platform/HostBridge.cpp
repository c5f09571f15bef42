/*
 * Carries calls from the game to an installed host, and messages from the host back to named
 * handlers. Outgoing calls pass straight through to the host and return its answer at once.
 * Incoming messages wait in a queue behind a mutex until the frame's input step takes them out and
 * runs the newest handler registered under each name. Registrations live in a registry that the
 * bridge owns and the receivers watch weakly, so either side can go first.
 */
#include "engine/platform/HostBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

// Has no lock of its own, unlike the message queue, so registering, unregistering and delivering
// belong on one thread.
struct HostBridge::Receiver::Registry {
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    // Per name, the registrations in order; the last one takes the messages.
    std::unordered_map<std::string, std::vector<Entry>> byName;
    // Starts at 1 because id 0 marks a Receiver that holds no registration.
    std::uint64_t nextId = 1;

    // Searches name by name, since a receiver keeps its id but not its name. A name whose list
    // runs empty is erased too, which lets HasReceiver test for the name alone. That erase
    // invalidates the loop's iterator, so the return must follow it.
    void Remove(std::uint64_t id) {
        for (auto it = byName.begin(); it != byName.end(); ++it) {
            auto& list = it->second;
            auto found = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; });
            if (found == list.end()) continue;
            list.erase(found);
            if (list.empty()) byName.erase(it);
            return;
        }
    }
};

// Zeroing the source's id makes its destructor a no-op; otherwise it would end the registration
// that was just moved.
HostBridge::Receiver::Receiver(Receiver&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

HostBridge::Receiver& HostBridge::Receiver::operator=(Receiver&& other) noexcept {
    // Without this test a self-move would reset the registration and then move from an empty
    // object.
    if (this != &other) {
        Reset();
        registry_ = std::move(other.registry_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void HostBridge::Receiver::Reset() {
    if (id_ == 0) return;
    // The lock fails once the bridge is gone, and the registration went with it.
    if (auto registry = registry_.lock()) registry->Remove(id_);
    registry_.reset();
    id_ = 0;
}

HostBridge::HostBridge() : registry_(std::make_shared<Receiver::Registry>()) {}

HostBridge::~HostBridge() = default;

void HostBridge::SetHost(std::unique_ptr<HostPlatform> host) {
    host_.reset();  // the old host (and whatever it shows) goes before the new one comes
    host_ = std::move(host);
}

bool HostBridge::HasClass(std::string_view className) const { return host_ && host_->HasClass(className); }

HostValue HostBridge::CallStatic(std::string_view className, std::string_view method, const std::vector<HostArg>& args) {
    if (!HasClass(className)) {
        LogLine(LogLevel::Debug) << "host: no class " << className << " for " << method;
        return {};
    }
    return host_->CallStatic(className, method, args);
}

HostBridge::Receiver HostBridge::AddReceiver(std::string name, Handler handler) {
    Receiver r;
    r.registry_ = registry_;
    r.id_ = registry_->nextId++;
    registry_->byName[std::move(name)].push_back({r.id_, std::make_shared<Handler>(std::move(handler))});
    return r;
}

bool HostBridge::HasReceiver(std::string_view name) const {
    return registry_->byName.find(std::string(name)) != registry_->byName.end();
}

void HostBridge::Post(std::string receiver, std::string method, std::string text) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back({std::move(receiver), std::move(method), std::move(text)});
}

std::size_t HostBridge::GetQueuedCount() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

void HostBridge::DeliverMessages() {
    // Only what is queued now: a handler that posts again is answered next frame, as a
    // platform round trip would be.
    std::deque<Message> batch;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping keeps the lock short and frees it before handlers run, so a handler can call
        // Post without deadlocking.
        batch.swap(queue_);
    }
    for (auto& m : batch) {
        // Looked up afresh for each message, because an earlier handler in the batch may have
        // added or ended receivers.
        auto it = registry_->byName.find(m.receiver);
        if (it == registry_->byName.end() || it->second.empty()) {
            LogLine(LogLevel::Debug) << "host: no receiver " << m.receiver << " for " << m.method;
            continue;
        }
        // Hold the handler: it may end its own registration while it runs.
        std::shared_ptr<Handler> handler = it->second.back().handler;
        (*handler)(m.method, m.text);
    }
}

// The host updates first, so what it posts during Update is delivered in the same frame.
void HostBridge::OnInput() {
    if (host_) {
        Engine* engine = Engine::Current();
        host_->Update(engine ? engine->GetClock().GetUnscaledDeltaTime() : 0.0);
    }
    DeliverMessages();
}

bool HostBridge::AsBool(const HostValue& v, bool fallback) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    return fallback;
}

// The stored type must match exactly: a 64-bit 5 yields the fallback here, not 5.
std::int32_t HostBridge::AsInt(const HostValue& v, std::int32_t fallback) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    return fallback;
}

std::int64_t HostBridge::AsLong(const HostValue& v, std::int64_t fallback) {
    if (auto* l = std::get_if<std::int64_t>(&v)) return *l;
    // Widening from 32 bits loses nothing, so both integer widths are accepted.
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    return fallback;
}

double HostBridge::AsDouble(const HostValue& v, double fallback) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    return fallback;
}

std::string HostBridge::AsString(const HostValue& v, const std::string& fallback) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return fallback;
}

}  // namespace engine
