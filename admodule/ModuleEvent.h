#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace bulwark::ads {

/// One of the module's events: subscribers are called in the order they subscribed, over a
/// copy of the list, so a subscriber that subscribes another does not disturb the call.
/// Subscriptions last as long as the module (the module never removes one).
template <typename... Args>
class ModuleEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    [[nodiscard]] bool HasSubscribers() const noexcept { return !handlers_.empty(); }
    [[nodiscard]] std::size_t GetSubscriberCount() const noexcept { return handlers_.size(); }

    void Raise(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& h : handlers) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace bulwark::ads
