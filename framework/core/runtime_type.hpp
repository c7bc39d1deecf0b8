#pragma once
// A type known to the run-time type registry: its qualified name, its module (assembly), what it
// can be assigned to, its public fields and, when it can be made, a factory.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace velmo {

class RuntimeAssembly;

// A public field of a registered type, read as a 32-bit float.
class RuntimeField {
public:
    using Reader = std::function<float(const void* object)>;
    RuntimeField(std::string name, Reader reader) : m_Name(std::move(name)), m_Reader(std::move(reader)) {}

    const std::string& Name() const { return m_Name; }
    // The value on an object of the registered type (pointer to the whole object).
    float GetValueAsSingle(const void* object) const { return m_Reader(object); }

private:
    std::string m_Name;
    Reader m_Reader;
};

class RuntimeType {
public:
    RuntimeType(const RuntimeType&) = delete;
    RuntimeType& operator=(const RuntimeType&) = delete;

    // "Namespace.Name".
    const std::string& FullName() const { return m_FullName; }
    const std::string& AssemblyName() const { return m_AssemblyName; }
    // FullName + ", " + AssemblyName: the text a type reference stores.
    const std::string& AssemblyQualifiedName() const { return m_AssemblyQualifiedName; }
    const RuntimeAssembly& Assembly() const { return *m_Assembly; }
    bool IsEnum() const { return m_IsEnum; }
    std::type_index NativeType() const { return m_Native; }

    // True when a value of `other` can be assigned to this type: the type itself, a type derived
    // from it or a type implementing it.
    bool IsAssignableFrom(const RuntimeType* other) const;

    // The public field with this exact name (inherited ones included), or nullptr.
    const RuntimeField* GetField(std::string_view name) const;
    const std::vector<RuntimeField>& GetFields() const { return m_Fields; }

    bool CanCreateInstance() const { return static_cast<bool>(m_Factory); }
    // A new default-constructed object; throws std::logic_error for a type without a factory.
    std::shared_ptr<void> CreateInstance() const;
    // A new object seen as B, whose registered type must be this type or one it is assignable
    // to; throws std::logic_error otherwise.
    template <typename B>
    std::shared_ptr<B> CreateInstanceAs() const {
        const RuntimeType* target = Registered(std::type_index(typeid(B)));
        if (!target || !target->IsAssignableFrom(this)) ThrowNotAssignable(target);
        std::shared_ptr<void> object = CreateInstance();
        return std::shared_ptr<B>(object, static_cast<B*>(CastTo(target, object.get())));
    }

private:
    friend class TypeRegistry;
    template <typename T>
    friend class TypeRegistration;

    using Caster = std::function<void*(void*)>;
    struct Ancestor {
        const RuntimeType* type;
        Caster cast;  // from this type's object to the ancestor's
    };

    RuntimeType(std::string fullName, std::string assemblyName, bool isEnum, std::type_index native)
        : m_FullName(std::move(fullName)),
          m_AssemblyName(std::move(assemblyName)),
          m_AssemblyQualifiedName(m_FullName + ", " + m_AssemblyName),
          m_IsEnum(isEnum),
          m_Native(native) {}

    // The object seen as `target`, an ancestor of this type or the type itself.
    void* CastTo(const RuntimeType* target, void* object) const;
    [[noreturn]] void ThrowNotAssignable(const RuntimeType* target) const;
    static const RuntimeType* Registered(std::type_index native);

    std::string m_FullName;
    std::string m_AssemblyName;
    std::string m_AssemblyQualifiedName;
    bool m_IsEnum;
    std::type_index m_Native;
    const RuntimeAssembly* m_Assembly = nullptr;
    std::vector<Ancestor> m_Ancestors;
    std::vector<RuntimeField> m_Fields;
    std::function<std::shared_ptr<void>()> m_Factory;
};

// A module of registered types, in registration order.
class RuntimeAssembly {
public:
    explicit RuntimeAssembly(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }
    const std::vector<const RuntimeType*>& GetTypes() const { return m_Types; }

private:
    friend class TypeRegistry;
    std::string m_Name;
    std::vector<const RuntimeType*> m_Types;
};

}  // namespace velmo
