#pragma once
// Code modules and types by name. A module is known once types have been registered under its
// name, which is done during static initialisation (the table is fixed once main runs).
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace velmo::util {

// A code module: its simple name and its types (full names) in registration order.
struct Assembly {
    std::string name;
    std::vector<std::pair<std::string, std::type_index>> types;
};

class ReflectionUtil {
public:
    // The module that holds the game's own classes.
    static constexpr const char* ASSEMBLY_NAME_USER_CODE = "zeph_game";

    ReflectionUtil() = delete;

    // The first module whose simple name equals the argument; none throws std::out_of_range.
    static const Assembly& GetAssemblyByName(std::string_view assemblyName);
    // The types that the full type names resolve to in any module; unknown names are skipped.
    static std::set<std::type_index> ConstructTypesFromString(const std::vector<std::string>& typeStrings);

    // Adds the type under its full name to the module (made on first use). Returns true, so that
    // it can initialise a static: `static const bool registered = ReflectionUtil::RegisterType<T>(…);`
    template <typename T>
    static bool RegisterType(std::string_view assemblyName, std::string_view fullName) {
        return RegisterType(assemblyName, fullName, std::type_index(typeid(T)));
    }
    static bool RegisterType(std::string_view assemblyName, std::string_view fullName, std::type_index type);
};

}  // namespace velmo::util
