#pragma once
// Handle of one subscription to an Event. Releasing it (or destroying it) unsubscribes.
// Copying gives an empty handle: a cloned component starts with no subscriptions.
#include <memory>

namespace engine {

namespace detail {
struct SlotState {
    bool connected = true;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotState> s) : slot_(std::move(s)) {}
    Connection(const Connection&) {}
    Connection& operator=(const Connection&) {
        Release();
        return *this;
    }
    Connection(Connection&& o) noexcept : slot_(std::move(o.slot_)) { o.slot_.reset(); }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Release();
            slot_ = std::move(o.slot_);
            o.slot_.reset();
        }
        return *this;
    }
    ~Connection() { Release(); }

    void Release() {
        if (auto s = slot_.lock()) s->connected = false;
        slot_.reset();
    }
    [[nodiscard]] bool Connected() const {
        auto s = slot_.lock();
        return s && s->connected;
    }

private:
    std::weak_ptr<detail::SlotState> slot_;
};

}  // namespace engine
