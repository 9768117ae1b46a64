#pragma once
// A typed record of tunable data, loaded from a JSON file {"type": "BulletData", ...fields} and
// shared by every reference to its path. Declare fields in Reflect like a component.
#include "platform/core/Asset.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeList.h"

namespace engine {

class Reflector;
class ValidationContext;

class DataAsset : public Asset {
public:
    static const TypeInfo& StaticType();
    [[nodiscard]] virtual const TypeInfo& GetTypeInfo() const { return StaticType(); }
    virtual void Reflect(Reflector&) {}
    virtual void Validate(ValidationContext&) const {}
};

}  // namespace engine

/// Inside the class body of a data asset: ENGINE_ASSET(BulletData, engine::DataAsset)
#define ENGINE_ASSET(Type, BaseType)               \
public:                                            \
    using Super = BaseType;                        \
    static const ::engine::TypeInfo& StaticType(); \
    const ::engine::TypeInfo& GetTypeInfo() const override { return StaticType(); }

/// In its source file: ENGINE_REGISTER_ASSET(BulletData). The type becomes known by name when its
/// layer's list (platform/core/TypeList.h) registers it.
#define ENGINE_REGISTER_ASSET(Type)                                                         \
    const ::engine::TypeInfo& Type::StaticType() {                                          \
        static const ::engine::TypeInfo& info =                                             \
            ::engine::TypeRegistry::RegisterAsset<Type>(#Type, &Type::Super::StaticType()); \
        return info;                                                                        \
    }                                                                                       \
    ENGINE_TYPE_REGISTRAR(Type)
