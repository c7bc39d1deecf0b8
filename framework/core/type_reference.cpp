#include "framework/core/type_reference.hpp"

#include <stdexcept>

#include "framework/core/type_registry.hpp"

namespace velmo::serializable_reference {

TypeReference::TypeReference(const RuntimeType* type) {
    if (!type) throw std::invalid_argument("A TypeReference needs a type");
    m_AssemblyQualifiedName = type->AssemblyQualifiedName();
    AfterDeserialize();
}

std::optional<TypeReference> TypeReference::FromType(const RuntimeType* type) {
    if (!type) return std::nullopt;
    return TypeReference(type);
}

std::string TypeReference::ToString() const {
    return "TypeReference (Name: " + m_AssemblyQualifiedName + ")";
}

void TypeReference::AfterDeserialize() {
    m_Type = m_AssemblyQualifiedName.empty() ? nullptr : TypeRegistry::FindType(m_AssemblyQualifiedName);
}

void TypeReference::describe(platform::codec::json::Schema<TypeReference>& s) {
    s.field("m_AssemblyQualifiedName", &TypeReference::m_AssemblyQualifiedName);
}

}  // namespace velmo::serializable_reference
