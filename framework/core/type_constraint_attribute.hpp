#pragma once
// Marks a type-reference field with the types the editor may offer for it: those assignable to
// Implements, from the given modules (all registered ones by default), optionally only
// enumerations.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/attribute_with_restriction.hpp"
#include "framework/core/runtime_type.hpp"

namespace velmo::serializable_reference {

// Read as flags.
enum class FilterOption : int32_t { None = 0, Enum = 1 };

class TypeConstraintAttribute : public property_drawers::AttributeWithRestriction {
public:
    // Without module names, Assemblies holds every module known when the marker is made. A name
    // of no known module throws std::runtime_error. A missing type throws std::invalid_argument.
    explicit TypeConstraintAttribute(const RuntimeType* implements);
    TypeConstraintAttribute(const RuntimeType* implements, FilterOption filterOptions);
    TypeConstraintAttribute(const RuntimeType* implements, FilterOption filterOptions,
                            const std::vector<std::string>& assemblyNames);

    const RuntimeType* Implements() const { return m_Implements; }
    FilterOption FilterOptions() const { return m_FilterOptions; }
    const std::vector<const RuntimeAssembly*>& Assemblies() const { return m_Assemblies; }

    // Every type of the modules, in module order and then in each module's order, that can be
    // assigned to Implements; with the Enum flag only the enumerations among them.
    std::vector<const RuntimeType*> GetValidTypes() const;

private:
    static const RuntimeAssembly* LoadAssemblyFromName(const std::string& assemblyName);

    const RuntimeType* m_Implements;
    FilterOption m_FilterOptions;
    std::vector<const RuntimeAssembly*> m_Assemblies;
};

}  // namespace velmo::serializable_reference
