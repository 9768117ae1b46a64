#pragma once
// A list of handlers that designers bind in data and code raises: persistent bindings (target
// object, component type, operation name, optional fixed argument) called first, in order, then
// listeners added in code. A listener is an Event subscription: it stays for as long as the
// Connection that AddListener returns is kept, so a listener that holds its connection as a member
// is never called after it is gone. RemoveAllListeners removes only the code-added ones. Copying
// (as Instantiate does) keeps the bindings and drops the code-added listeners.
#include "platform/core/Connection.h"
#include "platform/core/Event.h"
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
    /// The operation this binding calls, found once (at load, or at the first call for a binding
    /// added in code) and kept: operations belong to registered types, which live for the run.
    const OperationInfo* resolved = nullptr;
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
    /// Calls the bindings in order. A binding added by one of them waits for the next call.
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

    /// The listener is called until the returned connection is released or destroyed: keep it
    /// (as a member of the listening component) for as long as the listener may run.
    [[nodiscard]] Connection AddListener(Listener l) { return listeners_.Subscribe(std::move(l)); }
    void RemoveAllListeners() { listeners_.Clear(); }
    [[nodiscard]] size_t ListenerCount() const { return listeners_.HandlerCount(); }

    /// Bindings first, then listeners, with the re-entry rules of Event.
    void Invoke(Args... args) {
        if (!persistent.empty()) {
            std::array<Value, sizeof...(Args)> values{ToValue(args)...};
            InvokePersistent(std::span<const Value>(values.data(), values.size()));
        }
        listeners_.Invoke(args...);
    }

private:
    Event<Args...> listeners_;  ///< its copy is empty: copies drop code-added listeners
};

}  // namespace engine
