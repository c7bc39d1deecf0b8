#pragma once
// Base of every scene component of the framework and the game. Disposing it destroys its scene
// object; destroying the scene object disposes it. DisposeSelf runs once whichever comes first.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace velmo {

class VBehaviour : public platform::Component {
public:
    explicit VBehaviour(platform::Hooks hooks = platform::Hooks::None);
    ~VBehaviour() override = default;

    // Set when the engine reports that the application is quitting; never cleared.
    static bool IsAppQuitting();

    bool IsDisposed() const { return m_IsDisposed; }
    bool IsSceneObjectDestroyed() const { return m_IsSceneObjectDestroyed; }
    platform::Object& sceneObject() const { return object(); }

    virtual void Dispose();

protected:
    virtual void DisposeSelf() {}
    // The engine's destruction callback; not meant to be overridden (use DisposeSelf).
    void onDestroy() final;

private:
    bool m_IsDisposed = false;
    bool m_IsSceneObjectDestroyed = false;
};

}  // namespace velmo
