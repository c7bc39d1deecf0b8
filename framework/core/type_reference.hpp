#pragma once
// A run-time type stored by its assembly-qualified name, so that a component or a data asset can
// keep a reference to a type. The name is resolved through the type registry after reading; a
// name that is empty or that no registered type has gives no type (never an error).
#include <optional>
#include <string>

#include "framework/core/runtime_type.hpp"
#include "framework/core/serialization_hooks.hpp"
#include "platform/codec/json/schema.hpp"

namespace velmo::serializable_reference {

class TypeReference : public ISerializationHooks {
public:
    // An empty reference, as a serialiser makes it before reading the name.
    TypeReference() = default;
    // Stores the type's assembly-qualified name and resolves it again. Throws
    // std::invalid_argument without a type (FromType handles none).
    explicit TypeReference(const RuntimeType* type);

    // None gives none; any other type gives a new reference to it.
    static std::optional<TypeReference> FromType(const RuntimeType* type);
    // The referenced type, or nullptr for a missing reference.
    static const RuntimeType* ToType(const TypeReference* reference) {
        return reference ? reference->Type() : nullptr;
    }
    operator const RuntimeType*() const { return m_Type; }

    // The resolved type, or nullptr.
    const RuntimeType* Type() const { return m_Type; }
    bool IsValid() const { return m_Type != nullptr; }
    // "TypeReference (Name: " + the stored name + ")".
    std::string ToString() const;

    // The name is already the stored form.
    void BeforeSerialize() override {}
    // Resolves the stored name through the type registry.
    void AfterDeserialize() override;

    // Stored by the JSON record mapping as its name only.
    static void describe(platform::codec::json::Schema<TypeReference>& s);
    void beforeEncode() { BeforeSerialize(); }
    void afterDecode() { AfterDeserialize(); }

private:
    std::string m_AssemblyQualifiedName;
    const RuntimeType* m_Type = nullptr;
};

}  // namespace velmo::serializable_reference
