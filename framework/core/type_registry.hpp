#pragma once
// The run-time type registry: types registered explicitly by code under a qualified name, found
// again by that name (the text that type references store) or by their C++ type.
//
//     TypeRegistry::Register<ICue>("Velmo.Audio.ICue", "Velmo");
//     TypeRegistry::Register<Cue>("Velmo.Audio.Cue", "Velmo").Implements<ICue>().Field("m_Loop",
//     &Cue::m_Loop);
//
// A type table: registrations last for the process and registering the same type again under the
// same name is harmless. Register a base before the types that implement it, and finish a type's
// registration before other threads look it up.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/core/detail/to_single.hpp"
#include "framework/core/runtime_type.hpp"

namespace velmo {

template <typename T>
class TypeRegistration;

class TypeRegistry {
public:
    // Registers T (or finds its earlier registration under the same name). Throws std::logic_error
    // when T is registered under another name or the name belongs to another type.
    template <typename T>
    static TypeRegistration<T> Register(std::string fullName, std::string assemblyName);

    // The type registered under "FullName, AssemblyName", or nullptr.
    static const RuntimeType* FindType(std::string_view assemblyQualifiedName);
    // T's registration, or nullptr.
    template <typename T>
    static const RuntimeType* TypeOf() {
        return FindNative(std::type_index(typeid(T)));
    }
    // The registration of the object's run-time type (its most derived type when T is
    // polymorphic), or nullptr.
    template <typename T>
    static const RuntimeType* TypeOf(const T& object) {
        return FindNative(std::type_index(typeid(object)));
    }
    // The address of the whole object, as the fields of its run-time type read it.
    template <typename T>
    static const void* MostDerived(const T& object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(&object);
        } else {
            return &object;
        }
    }

    // Every module that holds a registered type, in the order of their first registration.
    static std::vector<const RuntimeAssembly*> GetAssemblies();
    // The module of that name; throws std::runtime_error when no type of it is registered.
    static const RuntimeAssembly& LoadAssembly(std::string_view assemblyName);

    TypeRegistry() = delete;

private:
    template <typename T>
    friend class TypeRegistration;
    friend class RuntimeType;

    static RuntimeType& Add(std::string fullName, std::string assemblyName, bool isEnum,
                            std::type_index native);
    static const RuntimeType* FindNative(std::type_index native);
    // Adds `base` and its ancestors to `type`, and the fields `type` does not have yet.
    static void AddAncestor(RuntimeType& type, const RuntimeType& base, RuntimeType::Caster cast);
    static void AddField(RuntimeType& type, RuntimeField field);
    static void SetFactory(RuntimeType& type, std::function<std::shared_ptr<void>()> factory);
};

// The chain that Register returns, to declare what the type implements and its public fields.
template <typename T>
class TypeRegistration {
public:
    explicit TypeRegistration(RuntimeType& type) : m_Type(&type) {}

    // T can be assigned to B (a registered base or interface of T).
    template <typename B>
    TypeRegistration& Implements() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>,
                      "Implements takes a base of the type");
        const RuntimeType* base = TypeRegistry::TypeOf<B>();
        if (!base) {
            throw std::logic_error("[TypeRegistry] - Register the base of " + m_Type->FullName() + " first");
        }
        TypeRegistry::AddAncestor(*m_Type, *base,
                                  [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
        return *this;
    }

    // A public field (of T or of a base of T) holding a boolean, a number or an enumeration.
    template <typename C, typename M>
    TypeRegistration& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
        static_assert(detail::kConvertibleToSingle<M>, "only boolean, number and enumeration fields");
        TypeRegistry::AddField(*m_Type, RuntimeField(std::move(name), [member](const void* p) {
            return detail::ToSingle(static_cast<const T*>(p)->*member);
        }));
        return *this;
    }

    const RuntimeType* Type() const { return m_Type; }

private:
    RuntimeType* m_Type;
};

template <typename T>
TypeRegistration<T> TypeRegistry::Register(std::string fullName, std::string assemblyName) {
    static_assert(std::is_same_v<T, std::remove_cv_t<T>> && !std::is_reference_v<T>, "register a plain type");
    RuntimeType& type =
        Add(std::move(fullName), std::move(assemblyName), std::is_enum_v<T>, std::type_index(typeid(T)));
    if constexpr (std::is_class_v<T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        if (!type.CanCreateInstance()) {
            SetFactory(type, [] { return std::static_pointer_cast<void>(std::make_shared<T>()); });
        }
    }
    return TypeRegistration<T>(type);
}

}  // namespace velmo
