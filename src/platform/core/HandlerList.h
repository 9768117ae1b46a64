#pragma once
// A list of handlers that designers bind in data and code raises: persistent bindings (target
// object, component type, operation name, optional fixed argument) called first, in order, then
// listeners added in code. RemoveAllListeners removes only the code-added ones. Copying (as
// Instantiate does) keeps the bindings and drops the code-added listeners.
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class GameObject;
struct OperationInfo;

struct PersistentCall {
    Ref<GameObject> target;
    std::string targetPath;  ///< as written in the data, for messages
    std::string component;   ///< type name, or "GameObject" for operations of the object itself
    std::string operation;
    std::optional<Value> argument;
};

class HandlerListBase {
public:
    HandlerListBase() = default;
    HandlerListBase(const HandlerListBase& o) : persistent(o.persistent) {}
    HandlerListBase& operator=(const HandlerListBase& o) {
        persistent = o.persistent;
        return *this;
    }
    virtual ~HandlerListBase() = default;

    std::vector<PersistentCall> persistent;

    /// Adds a binding in code, as if it had been written in the data.
    void AddPersistent(GameObject* target, std::string component, std::string operation,
                       std::optional<Value> argument = std::nullopt);
    [[nodiscard]] size_t PersistentCount() const { return persistent.size(); }
    /// The kinds of the values the list raises, in order.
    [[nodiscard]] virtual std::vector<ValueKind> RaisedKinds() const { return {}; }

    /// Finds the overload a binding will call given `dynamicArgs` raised values; nullptr if none.
    [[nodiscard]] static const OperationInfo* ResolveOperation(const PersistentCall& call, size_t dynamicArgs,
                                                               std::string* problem = nullptr);

protected:
    void InvokePersistent(std::span<const Value> dynamicArgs);
};

template <class... Args>
class HandlerList : public HandlerListBase {
public:
    using Listener = std::function<void(Args...)>;

    HandlerList() = default;
    HandlerList(const HandlerList& o) : HandlerListBase(o) {}
    HandlerList& operator=(const HandlerList& o) {
        HandlerListBase::operator=(o);
        return *this;
    }

    [[nodiscard]] std::vector<ValueKind> RaisedKinds() const override { return {KindForParam<Args>()...}; }

    /// Returns an id for RemoveListener.
    int AddListener(Listener l) {
        listeners_.push_back({++nextId_, std::move(l)});
        return nextId_;
    }
    void RemoveListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.fn = nullptr;
    }
    [[nodiscard]] size_t ListenerCount() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.fn ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        if (!persistent.empty()) {
            std::array<Value, sizeof...(Args)> values{ToValue(args)...};
            InvokePersistent(std::span<const Value>(values.data(), values.size()));
        }
        const size_t n = listeners_.size();
        ++depth_;
        for (size_t i = 0; i < n; ++i) {
            Listener fn = listeners_[i].fn;  // a listener may remove itself while running
            if (fn) fn(args...);
        }
        if (--depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
