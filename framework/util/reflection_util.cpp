#include "framework/util/reflection_util.hpp"

#include <stdexcept>

namespace velmo::util {

namespace {
// Filled during static initialisation and never changed afterwards, so no reset is needed.
std::vector<Assembly>& assemblies() {
    static std::vector<Assembly> s_Assemblies;
    return s_Assemblies;
}
}  // namespace

const Assembly& ReflectionUtil::GetAssemblyByName(std::string_view assemblyName) {
    for (const Assembly& assembly : assemblies()) {
        if (assembly.name == assemblyName) return assembly;
    }
    throw std::out_of_range("No assembly is loaded with the name " + std::string(assemblyName));
}

std::set<std::type_index> ReflectionUtil::ConstructTypesFromString(
    const std::vector<std::string>& typeStrings) {
    std::set<std::type_index> types;
    for (const std::string& typeString : typeStrings) {
        for (const Assembly& assembly : assemblies()) {
            bool found = false;
            for (const auto& [fullName, type] : assembly.types) {
                if (fullName != typeString) continue;
                types.insert(type);
                found = true;
                break;
            }
            if (found) break;
        }
    }
    return types;
}

bool ReflectionUtil::RegisterType(std::string_view assemblyName, std::string_view fullName,
                                  std::type_index type) {
    std::vector<Assembly>& all = assemblies();
    Assembly* target = nullptr;
    for (Assembly& assembly : all) {
        if (assembly.name == assemblyName) target = &assembly;
    }
    if (!target) {
        all.push_back(Assembly{std::string(assemblyName), {}});
        target = &all.back();
    }
    target->types.emplace_back(std::string(fullName), type);
    return true;
}

}  // namespace velmo::util
