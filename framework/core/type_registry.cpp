#include "framework/core/type_registry.hpp"

#include <algorithm>
#include <map>
#include <mutex>

namespace velmo {

namespace {

// Entries are never removed, so the pointers handed out stay valid for the process.
struct Registry {
    std::mutex mutex;
    std::vector<std::unique_ptr<RuntimeType>> types;
    std::vector<std::unique_ptr<RuntimeAssembly>> assemblies;
    std::map<std::string, RuntimeType*, std::less<>> byName;
    std::map<std::type_index, RuntimeType*> byNative;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

bool RuntimeType::IsAssignableFrom(const RuntimeType* other) const {
    if (!other) return false;
    if (other == this) return true;
    return std::any_of(other->m_Ancestors.begin(), other->m_Ancestors.end(),
                       [this](const Ancestor& a) { return a.type == this; });
}

const RuntimeField* RuntimeType::GetField(std::string_view name) const {
    for (const RuntimeField& field : m_Fields) {
        if (field.Name() == name) return &field;
    }
    return nullptr;
}

std::shared_ptr<void> RuntimeType::CreateInstance() const {
    if (!m_Factory) throw std::logic_error("[TypeRegistry] - " + m_FullName + " cannot be created");
    return m_Factory();
}

void* RuntimeType::CastTo(const RuntimeType* target, void* object) const {
    if (target == this) return object;
    for (const Ancestor& a : m_Ancestors) {
        if (a.type == target) return a.cast(object);
    }
    ThrowNotAssignable(target);
}

void RuntimeType::ThrowNotAssignable(const RuntimeType* target) const {
    throw std::logic_error("[TypeRegistry] - " + m_FullName + " cannot be seen as " +
                           (target ? target->FullName() : std::string("an unregistered type")));
}

const RuntimeType* RuntimeType::Registered(std::type_index native) {
    return TypeRegistry::FindNative(native);
}

RuntimeType& TypeRegistry::Add(std::string fullName, std::string assemblyName, bool isEnum,
                               std::type_index native) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const std::string qualified = fullName + ", " + assemblyName;
    auto byNative = r.byNative.find(native);
    if (byNative != r.byNative.end()) {
        if (byNative->second->AssemblyQualifiedName() != qualified) {
            throw std::logic_error("[TypeRegistry] - The type is already registered as " +
                                   byNative->second->AssemblyQualifiedName());
        }
        return *byNative->second;
    }
    if (r.byName.count(qualified)) {
        throw std::logic_error("[TypeRegistry] - Another type is already registered as " + qualified);
    }
    auto assembly = std::find_if(r.assemblies.begin(), r.assemblies.end(),
                                 [&](const auto& a) { return a->Name() == assemblyName; });
    if (assembly == r.assemblies.end()) {
        r.assemblies.push_back(std::make_unique<RuntimeAssembly>(assemblyName));
        assembly = r.assemblies.end() - 1;
    }
    std::unique_ptr<RuntimeType> type(
        new RuntimeType(std::move(fullName), std::move(assemblyName), isEnum, native));
    type->m_Assembly = assembly->get();
    (*assembly)->m_Types.push_back(type.get());
    r.byName.emplace(qualified, type.get());
    r.byNative.emplace(native, type.get());
    r.types.push_back(std::move(type));
    return *r.types.back();
}

const RuntimeType* TypeRegistry::FindType(std::string_view assemblyQualifiedName) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.byName.find(assemblyQualifiedName);
    return it == r.byName.end() ? nullptr : it->second;
}

const RuntimeType* TypeRegistry::FindNative(std::type_index native) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.byNative.find(native);
    return it == r.byNative.end() ? nullptr : it->second;
}

std::vector<const RuntimeAssembly*> TypeRegistry::GetAssemblies() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<const RuntimeAssembly*> out;
    for (const auto& a : r.assemblies) out.push_back(a.get());
    return out;
}

const RuntimeAssembly& TypeRegistry::LoadAssembly(std::string_view assemblyName) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const auto& a : r.assemblies) {
        if (a->Name() == assemblyName) return *a;
    }
    throw std::runtime_error("[TypeRegistry] - Could not load the assembly " + std::string(assemblyName));
}

void TypeRegistry::AddAncestor(RuntimeType& type, const RuntimeType& base, RuntimeType::Caster cast) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto known = [&](const RuntimeType* t) {
        return std::any_of(type.m_Ancestors.begin(), type.m_Ancestors.end(),
                           [t](const RuntimeType::Ancestor& a) { return a.type == t; });
    };
    if (known(&base)) return;
    type.m_Ancestors.push_back({&base, cast});
    for (const RuntimeType::Ancestor& further : base.m_Ancestors) {
        if (known(further.type)) continue;
        RuntimeType::Caster next = further.cast;
        type.m_Ancestors.push_back({further.type, [cast, next](void* p) { return next(cast(p)); }});
    }
    for (const RuntimeField& field : base.m_Fields) {
        if (type.GetField(field.Name())) continue;
        type.m_Fields.emplace_back(field.Name(), [cast, field](const void* p) {
            return field.GetValueAsSingle(cast(const_cast<void*>(p)));
        });
    }
}

void TypeRegistry::AddField(RuntimeType& type, RuntimeField field) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (RuntimeField& existing : type.m_Fields) {
        if (existing.Name() == field.Name()) {
            existing = std::move(field);
            return;
        }
    }
    type.m_Fields.push_back(std::move(field));
}

void TypeRegistry::SetFactory(RuntimeType& type, std::function<std::shared_ptr<void>()> factory) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    type.m_Factory = std::move(factory);
}

}  // namespace velmo
