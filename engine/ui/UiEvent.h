#pragma once
#include "engine/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one listener of a UiEvent, for RemoveListener.
struct ListenerId {
    std::uint32_t value = 0;
    [[nodiscard]] bool IsNull() const noexcept { return value == 0; }
    friend bool operator==(ListenerId, ListenerId) = default;
};

/// A list of listeners a UI control calls (a button's click, a slider's new value).
///
/// Listeners run in the order they were added. While the event runs, added listeners wait
/// for the next run and removed ones are skipped, so a listener may remove itself, remove
/// all, or destroy the control. A listener added with an owner is skipped, and dropped,
/// once that owner is gone. Copying a control copies its listeners.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // A copy made while the event runs (a control copied from its own click) starts idle.
    UiEvent(const UiEvent& other) : nextId_(other.nextId_) {
        for (const auto& e : other.entries_)
            if (!e.removed) entries_.push_back(e);
    }
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            std::vector<Entry> copy;
            for (const auto& e : other.entries_)
                if (!e.removed) copy.push_back(e);
            if (depth_ > 0)
                for (auto& e : entries_) e.removed = true;  // running: keep the old entries until the run ends
            else
                entries_.clear();
            entries_.insert(entries_.end(), copy.begin(), copy.end());
            nextId_ = std::max(nextId_, other.nextId_);
        }
        return *this;
    }

    ListenerId AddListener(Listener fn) { return Add(std::move(fn), nullptr); }
    /// Adds a listener that lives as long as `owner` (a component or an object).
    ListenerId AddListener(const Object* owner, Listener fn) { return Add(std::move(fn), owner); }
    /// False when no such listener is left.
    bool RemoveListener(ListenerId id) {
        for (auto& e : entries_)
            if (e.id == id.value && !e.removed) {
                e.removed = true;
                Sweep();
                return true;
            }
        return false;
    }
    /// Removes every listener added with `owner`.
    void RemoveListeners(const Object* owner) {
        if (!owner) return;
        for (auto& e : entries_)
            if (e.hasOwner && e.owner == owner->GetId()) e.removed = true;
        Sweep();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.removed = true;
        Sweep();
    }
    [[nodiscard]] std::size_t GetListenerCount() const noexcept {
        std::size_t n = 0;
        for (auto& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (entries_[i].removed) continue;
            if (entries_[i].hasOwner && !IsAlive(entries_[i].owner)) {
                entries_[i].removed = true;
                continue;
            }
            // A copy: the listener may add listeners, which can move the list.
            Listener fn = entries_[i].fn;
            fn(args...);
        }
        --depth_;
        Sweep();
    }

private:
    struct Entry {
        std::uint32_t id;
        Listener fn;
        bool hasOwner;
        ObjectId owner;
        bool removed = false;
    };
    static bool IsAlive(ObjectId id) {
        auto* registry = HandleRegistry::Current();
        return registry && registry->Resolve(id) != nullptr;
    }
    ListenerId Add(Listener fn, const Object* owner) {
        const std::uint32_t id = ++nextId_;
        entries_.push_back({id, std::move(fn), owner != nullptr, owner ? owner->GetId() : ObjectId{}, false});
        return {id};
    }
    void Sweep() {
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    std::uint32_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
