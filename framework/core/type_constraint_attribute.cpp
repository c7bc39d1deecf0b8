#include "framework/core/type_constraint_attribute.hpp"

#include <stdexcept>

#include "framework/core/type_registry.hpp"

namespace velmo::serializable_reference {

TypeConstraintAttribute::TypeConstraintAttribute(const RuntimeType* implements)
    : TypeConstraintAttribute(implements, FilterOption::None) {}

TypeConstraintAttribute::TypeConstraintAttribute(const RuntimeType* implements, FilterOption filterOptions)
    : m_Implements(implements), m_FilterOptions(filterOptions), m_Assemblies(TypeRegistry::GetAssemblies()) {
    if (!implements) throw std::invalid_argument("A TypeConstraintAttribute needs a type");
}

TypeConstraintAttribute::TypeConstraintAttribute(const RuntimeType* implements, FilterOption filterOptions,
                                                 const std::vector<std::string>& assemblyNames)
    : m_Implements(implements), m_FilterOptions(filterOptions) {
    if (!implements) throw std::invalid_argument("A TypeConstraintAttribute needs a type");
    for (const std::string& name : assemblyNames) m_Assemblies.push_back(LoadAssemblyFromName(name));
}

const RuntimeAssembly* TypeConstraintAttribute::LoadAssemblyFromName(const std::string& assemblyName) {
    return &TypeRegistry::LoadAssembly(assemblyName);
}

std::vector<const RuntimeType*> TypeConstraintAttribute::GetValidTypes() const {
    const bool enumsOnly = (int32_t(m_FilterOptions) & int32_t(FilterOption::Enum)) != 0;
    std::vector<const RuntimeType*> valid;
    for (const RuntimeAssembly* assembly : m_Assemblies) {
        for (const RuntimeType* type : assembly->GetTypes()) {
            if (!m_Implements->IsAssignableFrom(type)) continue;
            if (enumsOnly && !type->IsEnum()) continue;
            valid.push_back(type);
        }
    }
    return valid;
}

}  // namespace velmo::serializable_reference
