#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// What a Subscription needs of its signal without knowing the arguments.
class SignalLink {
public:
    virtual ~SignalLink() = default;
    virtual void Disconnect(std::uint64_t id) noexcept = 0;
    [[nodiscard]] virtual bool IsConnected(std::uint64_t id) const noexcept = 0;
};

}  // namespace detail

/// One connection to a Signal; disconnects when destroyed, reset or assigned over.
/// Move-only. Safe to outlive its signal (it then does nothing). A behaviour keeps its
/// subscriptions as members, so they end with it.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SignalLink> link, std::uint64_t id) noexcept : link_(std::move(link)), id_(id) {}
    Subscription(Subscription&& other) noexcept : link_(std::move(other.link_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            link_ = std::move(other.link_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Disconnects now (a listener running at this moment finishes; it is not called again).
    void Reset() noexcept {
        if (auto link = link_.lock()) link->Disconnect(id_);
        link_.reset();
        id_ = 0;
    }
    /// False once reset, moved from, or its signal is gone.
    [[nodiscard]] bool IsConnected() const noexcept {
        auto link = link_.lock();
        return link && link->IsConnected(id_);
    }

private:
    std::weak_ptr<detail::SignalLink> link_;
    std::uint64_t id_ = 0;
};

/// The subscription a component keeps as a member. A copy of the component (Instantiate)
/// starts unsubscribed: the copy subscribes itself when it starts or is enabled, as the
/// original did.
class MemberSubscription : public Subscription {
public:
    MemberSubscription() = default;
    MemberSubscription(Subscription&& s) noexcept : Subscription(std::move(s)) {}  // NOLINT: taking one over reads naturally
    MemberSubscription(const MemberSubscription&) noexcept : Subscription() {}
    MemberSubscription& operator=(const MemberSubscription& other) noexcept {
        if (this != &other) Reset();
        return *this;
    }
    MemberSubscription(MemberSubscription&&) noexcept = default;
    MemberSubscription& operator=(MemberSubscription&&) noexcept = default;
    MemberSubscription& operator=(Subscription&& s) noexcept {
        Subscription::operator=(std::move(s));
        return *this;
    }
};

/// A typed notification with any number of listeners.
///
/// Listeners run in the order they connected. During an emit, listeners connected meanwhile
/// wait for the next emit and disconnected ones are skipped, so a listener may disconnect
/// itself or others, connect more, emit again, or destroy the signal's owner. Emitting costs
/// one pass over the listeners; disconnecting outside an emit one erase. A copy (of the
/// component that holds it) starts with no listeners: they subscribed to the original.
/// Main thread only.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() : core_(std::make_shared<Core>()) {}
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) = delete;
    ~Signal() { core_->DisconnectAll(); }

    /// Adds `fn`; it runs at every emit until the returned subscription ends.
    Subscription Connect(Listener fn) {
        const std::uint64_t id = core_->Add(std::move(fn));
        return Subscription(std::weak_ptr<detail::SignalLink>(core_), id);
    }
    /// Calls every connected listener with `args`, in connection order.
    void Emit(Args... args) {
        // Kept alive for the pass: a listener may destroy the signal itself.
        const std::shared_ptr<Core> core = core_;
        core->Run(args...);
    }
    /// Ends every subscription (they read as disconnected).
    void DisconnectAll() noexcept { core_->DisconnectAll(); }
    [[nodiscard]] std::size_t GetListenerCount() const noexcept { return core_->Count(); }
    [[nodiscard]] bool HasListeners() const noexcept { return GetListenerCount() > 0; }

private:
    struct Entry {
        std::uint64_t id;
        Listener fn;
        bool removed = false;
    };

    class Core final : public detail::SignalLink {
    public:
        std::uint64_t Add(Listener fn) {
            const std::uint64_t id = ++nextId_;
            // Never grow `entries_` during a pass: the running listener lives in it.
            (depth_ > 0 ? added_ : entries_).push_back({id, std::move(fn)});
            ++live_;
            return id;
        }
        void Run(Args&... args) {
            ++depth_;
            const std::size_t n = entries_.size();
            for (std::size_t i = 0; i < n; ++i)
                if (!entries_[i].removed) entries_[i].fn(args...);
            --depth_;
            if (depth_ == 0) Settle();
        }
        void Disconnect(std::uint64_t id) noexcept override {
            Entry* e = FindEntry(*this, id);
            if (!e || e->removed) return;
            e->removed = true;
            --live_;
            if (depth_ == 0) Settle();
        }
        [[nodiscard]] bool IsConnected(std::uint64_t id) const noexcept override {
            const Entry* e = FindEntry(*this, id);
            return e && !e->removed;
        }
        void DisconnectAll() noexcept {
            for (auto& e : entries_) e.removed = true;
            for (auto& e : added_) e.removed = true;
            live_ = 0;
            if (depth_ == 0) Settle();
        }
        [[nodiscard]] std::size_t Count() const noexcept { return live_; }

    private:
        // Ids grow with every connect, so both lists are sorted by id.
        template <typename Self>
        static auto* FindEntry(Self& self, std::uint64_t id) noexcept {
            for (auto* list : {&self.entries_, &self.added_}) {
                auto it = std::lower_bound(list->begin(), list->end(), id,
                                           [](const Entry& e, std::uint64_t key) { return e.id < key; });
                if (it != list->end() && it->id == id) return &*it;
            }
            return static_cast<decltype(&*self.entries_.begin())>(nullptr);
        }
        // Outside a pass: drop the removed entries and let the waiting ones in.
        void Settle() noexcept {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
            for (auto& e : added_)
                if (!e.removed) entries_.push_back(std::move(e));
            added_.clear();
        }

        std::vector<Entry> entries_;
        std::vector<Entry> added_;  ///< connected during a pass; join when it ends
        std::uint64_t nextId_ = 0;
        std::size_t live_ = 0;
        int depth_ = 0;
    };

    std::shared_ptr<Core> core_;
};

}  // namespace engine
