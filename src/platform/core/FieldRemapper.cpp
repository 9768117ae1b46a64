/*
 * Redirects the pointers inside a record from the objects in a RemapContext's map to their
 * counterparts, changing the fields in place. RemapObject has the record's reflect function offer
 * its fields to a Remapper, which passes them to RemapValue; that one recurses through lists and
 * nested records.
 */
#include "platform/core/FieldRemapper.h"

#include "platform/core/GameObject.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Reflector.h"

namespace engine {
namespace {

class Remapper final : public FieldVisitor {
public:
    explicit Remapper(RemapContext& ctx) : ctx_(ctx) {}
    void Visit(const char*, void* slot, const FieldType& type) override { FieldRemapper::RemapValue(slot, type, ctx_); }

private:
    RemapContext& ctx_;
};

/// Whether a field of this kind can hold anything that points into the tree.
bool MayPointIntoTree(FieldKind kind) {
    return kind == FieldKind::List || kind == FieldKind::Ref || kind == FieldKind::Handlers ||
           kind == FieldKind::Record;
}

// Maps both the target and a fixed object argument of a binding. An argument with `keep` set holds
// an asset, not an object of the tree, and is left alone.
void RemapHandlerList(HandlerListBase& list, RemapContext& ctx) {
    for (auto& c : list.persistent) {
        if (auto* go = c.target.get()) c.target = ctx.Map(go);
        if (c.argument)
            if (auto* o = std::get_if<ObjectValue>(&*c.argument); o && !o->keep && o->ref.get())
                o->ref = Ref<Object>(ctx.Map(o->ref.get()));
    }
}

}  // namespace

void FieldRemapper::RemapObject(void* record, const FieldType& type, RemapContext& ctx) {
    Remapper remapper(ctx);
    Reflector r(ReflectMode::Remap, remapper);
    r.remap = &ctx;
    type.reflect(record, r);
}

void FieldRemapper::RemapValue(void* slot, const FieldType& type, RemapContext& ctx) {
    switch (type.kind) {
        case FieldKind::List: {
            // Skips the whole list by its element kind, so long lists of plain numbers cost
            // nothing.
            if (!MayPointIntoTree(type.element->kind)) return;
            const size_t n = type.count(slot);
            for (size_t i = 0; i < n; ++i) RemapValue(type.at(slot, i), *type.element, ctx);
            return;
        }
        case FieldKind::Ref: {
            Object* p = type.target(slot);
            if (!p) return;
            auto it = ctx.map.find(p);
            // A target that is not in the map lies outside the tree, so the reference keeps
            // pointing at it.
            if (it != ctx.map.end()) type.retarget(slot, it->second);
            return;
        }
        case FieldKind::Handlers: return RemapHandlerList(*static_cast<HandlerListBase*>(slot), ctx);
        case FieldKind::Record: return RemapObject(slot, type, ctx);
        default: return;
    }
}

}  // namespace engine
