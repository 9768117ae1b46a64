#pragma once
// Multicast callback that code subscribes to. A broadcast calls, in subscription order, the
// handlers subscribed when it starts; a handler released during the broadcast is skipped, and
// one added during it waits for the next broadcast. Copying an Event gives one with no handlers.
#include "platform/core/Connection.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    /// Keep the returned connection for as long as the handler may be called.
    [[nodiscard]] Connection Subscribe(Handler h) {
        Compact();
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(h);
        slots_.push_back(slot);
        return Connection(std::weak_ptr<detail::SlotState>(std::static_pointer_cast<detail::SlotState>(slot)));
    }

    void Invoke(Args... args) {
        const size_t n = slots_.size();
        ++depth_;
        for (size_t i = 0; i < n; ++i) {
            std::shared_ptr<Slot> s = slots_[i];  // keeps the slot alive while it runs
            if (s->connected) s->fn(args...);
        }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    [[nodiscard]] size_t HandlerCount() const {
        size_t n = 0;
        for (auto& s : slots_) n += s->connected ? 1 : 0;
        return n;
    }
    [[nodiscard]] bool Empty() const { return HandlerCount() == 0; }
    void Clear() {
        for (auto& s : slots_) s->connected = false;
        Compact();
    }

private:
    struct Slot : detail::SlotState {
        Handler fn;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
    }
    std::vector<std::shared_ptr<Slot>> slots_;
    int depth_ = 0;
};

}  // namespace engine
