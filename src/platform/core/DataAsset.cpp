/*
 * Builds and registers the base type record of data assets once, on first call; derived assets
 * chain to it.
 */
#include "platform/core/DataAsset.h"

#include <memory>

namespace engine {

const TypeInfo& DataAsset::StaticType() {
    static const TypeInfo& info = []() -> const TypeInfo& {
        auto t = std::make_unique<TypeInfo>();
        t->name = "DataAsset";
        t->kind = TypeKind::DataAsset;
        return TypeRegistry::Add(std::move(t));
    }();
    return info;
}

}  // namespace engine
