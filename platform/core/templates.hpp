#pragma once
// Object templates: code-registered builders, instantiated into scene objects.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class Object;
class Transform;
class TemplateContext;

using TemplateBuilder = std::function<void(TemplateContext&, Object& root)>;
// Makes the root's transform (for example a rect transform); empty: a plain Transform.
using TransformFactory = std::function<std::unique_ptr<Transform>()>;

// Shared identity of a builder, remembered by the objects it built.
struct TemplateBuilderRef {
    std::string key;
    TemplateBuilder build;
    TransformFactory rootTransform;
};

class UnknownTemplateError : public std::out_of_range {
public:
    explicit UnknownTemplateError(const std::string& key)
        : std::out_of_range("[Platform Core] - Unknown template " + key), key_(key) {}
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

// A builder threw; the half-built copy was discarded without hooks.
class TemplateBuildError : public std::runtime_error {
public:
    TemplateBuildError(const std::string& key, const std::string& reason)
        : std::runtime_error("[Platform Core] - Template " + key + " failed to build: " + reason),
          key_(key) {}
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

class TemplateContext {
public:
    // Builds a child from a sub-builder; the child can later be copied with instantiate(original).
    Object* prototype(const std::string& name, TemplateBuilder builder, Transform* parent);
    // The same with the root's transform made by the factory.
    Object* prototype(const std::string& name, TemplateBuilder builder, Transform* parent,
                      TransformFactory rootTransform);
    const std::string& key() const { return key_; }

private:
    friend class Templates;
    explicit TemplateContext(std::string key) : key_(std::move(key)) {}
    std::string key_;
};

class Templates {
public:
    void define(const std::string& key, TemplateBuilder builder);
    // The same with the root's transform made by the factory.
    void define(const std::string& key, TemplateBuilder builder, TransformFactory rootTransform);
    bool has(const std::string& key) const;
    std::vector<std::string> keys() const;  // sorted
    // Root named after the key without ".template" plus "(Clone)". Unknown keys throw.
    Object* instantiate(const std::string& key, Transform* parent = nullptr);
    // Re-runs the original's builder and copies its local transform, name and active flag.
    // Throws std::logic_error when the original was not built by a builder.
    Object* instantiate(const Object& original, Transform* parent = nullptr);

private:
    Object* build(const std::shared_ptr<const TemplateBuilderRef>& ref, const std::string& name,
                  Transform* parent);
    std::map<std::string, std::shared_ptr<const TemplateBuilderRef>> builders_;
};

Templates& templates();

// Root name of a template key: "Pickup_VProc.template" -> "Pickup_VProc".
std::string templateRootName(const std::string& key);

}  // namespace platform
