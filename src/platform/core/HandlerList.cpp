/*
 * Stores bindings by name and calls them later. AddPersistent records target, component and
 * operation without checking them; InvokePersistent looks the operation up through
 * ResolveOperation when the binding first needs it, keeps the result in the binding and then calls
 * it on the object or one of its components. A binding that cannot be carried out is logged and
 * skipped, and the ones after it still run.
 */
#include "platform/core/HandlerList.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

namespace engine {
namespace {

/// Operations a binding may call on the object itself (component "GameObject").
const std::vector<OperationInfo>& ObjectOperations(std::string_view name) {
    // Static because ResolveOperation returns pointers into these lists and bindings keep them
    // between calls.
    static const std::vector<OperationInfo> setActive{
        {"SetActive", {ValueKind::Bool}, [](Object& o, std::span<const Value> a) {
             // a[0] exists because ResolveOperation picks this one-parameter entry only for
             // exactly one argument. A value that does not convert to bool leaves the object as it
             // is.
             bool on = false;
             if (auto* go = dynamic_cast<GameObject*>(&o); go && FromValue<bool>(a[0], on)) go->SetActive(on);
         }}};
    static const std::vector<OperationInfo> destroy{{"Destroy", {}, [](Object& o, std::span<const Value>) {
                                                         if (auto* go = dynamic_cast<GameObject*>(&o))
                                                             engine::Destroy(go);
                                                     }}};
    static const std::vector<OperationInfo> none;
    if (name == "SetActive") return setActive;
    if (name == "Destroy") return destroy;
    return none;
}

bool Fits(const OperationInfo& op, std::span<const Value> args) {
    if (op.params.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        ValueKind want = op.params[i], have = KindOf(args[i]);
        if (want == have) continue;
        // Numbers and bools stand in for one another here: an Int argument fits SetActive, which
        // asks for a Bool, while a String does not.
        bool numeric = (want == ValueKind::Int || want == ValueKind::Float || want == ValueKind::Bool) &&
                       (have == ValueKind::Int || have == ValueKind::Float || have == ValueKind::Bool);
        if (numeric) continue;
        if (want == ValueKind::Object && have == ValueKind::None) continue;
        return false;
    }
    return true;
}

}  // namespace

void HandlerListBase::AddPersistent(GameObject* target, std::string component, std::string operation,
                                    std::optional<Value> argument) {
    PersistentCall c;
    c.target = target;
    // A snapshot of the path, used in messages and when the target is gone; a later rename does
    // not update it.
    c.targetPath = target ? target->Path() : "";
    c.component = std::move(component);
    c.operation = std::move(operation);
    c.argument = std::move(argument);
    persistent.push_back(std::move(c));
}

const OperationInfo* HandlerListBase::ResolveOperation(const PersistentCall& call, size_t dynamicArgs,
                                                       std::string* problem) {
    const std::vector<OperationInfo>* ops = nullptr;
    if (call.component == "GameObject") {
        ops = &ObjectOperations(call.operation);
    } else {
        const TypeInfo* type = TypeRegistry::Find(call.component);
        if (!type) {
            if (problem) *problem = "unknown component type '" + call.component + "'";
            return nullptr;
        }
        ops = type->FindOperations(call.operation);
    }
    if (!ops || ops->empty()) {
        if (problem) *problem = call.component + " has no bindable operation '" + call.operation + "'";
        return nullptr;
    }
    // A fixed argument decides alone: the first overload with one fitting parameter wins, and
    // there is no fallback to an overload without parameters.
    if (call.argument) {
        Value a = *call.argument;
        for (auto& op : *ops)
            if (Fits(op, std::span<const Value>(&a, 1))) return &op;
        if (problem)
            *problem = call.component + "." + call.operation + " takes no " + KindName(KindOf(a)) + " argument";
        return nullptr;
    }
    // Only the number of arguments is compared, not their kinds. Given overloads () and (Float),
    // one dynamic argument picks (Float). None picks (), and so do two, because no overload takes
    // two and the next loop accepts the empty one.
    for (auto& op : *ops)
        if (op.params.size() == dynamicArgs && dynamicArgs > 0) return &op;
    for (auto& op : *ops)
        if (op.params.empty()) return &op;
    if (problem) *problem = call.component + "." + call.operation + " needs an argument";
    return nullptr;
}

void HandlerListBase::InvokePersistent(std::span<const Value> dynamicArgs) {
    // By index, over the bindings there were when the call began: a handler may change the list
    // it is called from (which may move its elements), so nothing of a binding is held across the
    // operation it calls.
    const size_t count = persistent.size();
    for (size_t i = 0; i < count && i < persistent.size(); ++i) {
        PersistentCall& call = persistent[i];
        GameObject* go = call.target.get();
        if (!go) {
            Log::Error("handler target '{}' is missing ({}.{})", call.targetPath, call.component, call.operation);
            continue;
        }
        if (!call.resolved) {
            std::string problem;
            // A success is kept, so the argument count of that first call settles the overload for
            // later ones. A failure is not kept: the lookup and its error repeat at each call, and
            // a type registered in the meantime is found.
            call.resolved = ResolveOperation(call, dynamicArgs.size(), &problem);
            if (!call.resolved) {
                Log::Error("handler on '{}': {}", call.targetPath, problem);
                continue;
            }
        }
        const OperationInfo* op = call.resolved;
        Object* target = go;
        if (call.component != "GameObject") {
            // Looked up afresh each time, since the component may have been removed or replaced
            // between calls. A base type name also matches a derived component.
            target = go->GetComponent(call.component);
            if (!target) {
                Log::Error("handler target '{}' has no {}", call.targetPath, call.component);
                continue;
            }
        }
        if (call.argument) {
            // A copy, because the operation may remove this binding while the span still points at
            // its argument. The fixed value replaces the dynamic arguments.
            const Value a = *call.argument;
            op->call(*target, std::span<const Value>(&a, 1));
        } else if (!op->params.empty()) {
            op->call(*target, dynamicArgs);
        } else {
            // An operation without parameters still runs when the caller supplies arguments; they
            // are dropped.
            op->call(*target, {});
        }
    }
}

}  // namespace engine
