#pragma once
// Base of everything attached to a scene object.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "platform/core/hooks.hpp"
#include "platform/core/trackable.hpp"

namespace platform {

class Object;
class Transform;
namespace physics {
class Collider;
}
namespace render {
class RenderTexture;
}
namespace anim {
struct AnimationEvent;
}

class Component : public Trackable {
public:
    explicit Component(Hooks hooks = Hooks::None) : hooks_(hooks) {}
    ~Component() override = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Components come from ComponentSlab (the global heap in sanitizer builds, which then see every
    // use after free).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }

    Object& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;  // the object's name

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and past onCreate.
    bool isActiveAndEnabled() const { return enabledCalled_; }
    bool isDestroyed() const { return destroyed_; }
    bool hasStarted() const { return started_; }
    uint64_t creationId() const { return creationId_; }
    Hooks hooks() const { return hooks_; }

    template <typename T>
    T* get() const;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(physics::Collider&) {}
    virtual void onTriggerExit(physics::Collider&) {}
    virtual void onAppPause(bool) {}
    virtual void onAppFocus(bool) {}
    virtual void onAppQuit() {}
    virtual void onAnimationEvent(const anim::AnimationEvent&) {}
    virtual void onAnimatedFloat(const std::string&, float) {}
    virtual void onPostProcess(render::RenderTexture* /*source*/, render::RenderTexture* /*destination*/) {}
    virtual void onBridgeMessage(const std::string&, const std::string&) {}

private:
    friend class SceneGraph;
    Object* object_ = nullptr;
    uint64_t creationId_ = 0;
    Hooks hooks_;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool awaitsStart_ = false;  // attached, not started yet
    bool destroyed_ = false;
};

}  // namespace platform
