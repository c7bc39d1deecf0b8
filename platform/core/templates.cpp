#include "platform/core/templates.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace platform {

std::string templateRootName(const std::string& key) {
    static const std::string suffix = ".template";
    if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
        return key.substr(0, key.size() - suffix.size());
    return key;
}

void Templates::define(const std::string& key, TemplateBuilder builder) {
    define(key, std::move(builder), TransformFactory());
}

void Templates::define(const std::string& key, TemplateBuilder builder, TransformFactory rootTransform) {
    builders_[key] = std::make_shared<const TemplateBuilderRef>(
        TemplateBuilderRef{key, std::move(builder), std::move(rootTransform)});
}

namespace {

// Discards the half-built copy (no hooks reach it), then reports the failure naming the template.
[[noreturn]] void failBuild(SceneGraph& graph, Object* root, const std::string& key) {
    if (root) graph.discard(root);
    graph.resumeHooks(nullptr);
    try {
        throw;
    } catch (const TemplateBuildError&) {
        throw;
    } catch (const std::exception& e) {
        throw TemplateBuildError(key, e.what());
    } catch (...) {
        throw TemplateBuildError(key, "non-standard exception");
    }
}

Object* createRoot(const TemplateBuilderRef& ref, const std::string& name, Transform* parent) {
    if (ref.rootTransform) return sceneGraph().create(name, parent, ref.rootTransform());
    return createObject(name, parent);
}
}  // namespace

bool Templates::has(const std::string& key) const {
    return builders_.count(key) != 0;
}

std::vector<std::string> Templates::keys() const {
    std::vector<std::string> out;
    for (auto& [k, v] : builders_) out.push_back(k);
    return out;
}

Object* Templates::build(const std::shared_ptr<const TemplateBuilderRef>& ref, const std::string& name,
                         Transform* parent) {
    SceneGraph& graph = sceneGraph();
    graph.suspendHooks();
    Object* root = nullptr;
    try {
        root = createRoot(*ref, name, parent);
        root->builder_ = ref;
        TemplateContext ctx(ref->key);
        ref->build(ctx, *root);
    } catch (...) {
        failBuild(graph, root, ref->key);
    }
    graph.resumeHooks(root);
    return root;
}

Object* Templates::instantiate(const std::string& key, Transform* parent) {
    auto it = builders_.find(key);
    if (it == builders_.end()) throw UnknownTemplateError(key);
    return build(it->second, templateRootName(key) + "(Clone)", parent);
}

Object* Templates::instantiate(const Object& original, Transform* parent) {
    if (!original.builder_)
        throw std::logic_error("[Platform Core] - Object " + original.name() + " has no builder to copy");
    // Hooks wait until the copied placement and active flag are in place.
    SceneGraph& graph = sceneGraph();
    graph.suspendHooks();
    Object* copy = nullptr;
    try {
        copy = build(original.builder_, original.name(), parent);
        Transform& src = original.transform();
        copy->transform().setLocalRotation(src.localRotation());
        copy->transform().setLocalScale(src.localScale());
        copy->transform().setLocalPosition(src.localPosition());
        copy->setActive(original.activeSelf());
    } catch (...) {
        failBuild(graph, copy, original.builder_->key);
    }
    graph.resumeHooks(copy);
    return copy;
}

Object* TemplateContext::prototype(const std::string& name, TemplateBuilder builder, Transform* parent) {
    return prototype(name, std::move(builder), parent, TransformFactory());
}

Object* TemplateContext::prototype(const std::string& name, TemplateBuilder builder, Transform* parent,
                                   TransformFactory rootTransform) {
    auto ref = std::make_shared<const TemplateBuilderRef>(
        TemplateBuilderRef{key_ + "/" + name, std::move(builder), std::move(rootTransform)});
    SceneGraph& graph = sceneGraph();
    graph.suspendHooks();
    Object* obj = nullptr;
    try {
        obj = createRoot(*ref, name, parent);
        obj->builder_ = ref;
        TemplateContext ctx(ref->key);
        ref->build(ctx, *obj);
    } catch (...) {
        failBuild(graph, obj, ref->key);
    }
    graph.resumeHooks(obj);
    return obj;
}

}  // namespace platform
