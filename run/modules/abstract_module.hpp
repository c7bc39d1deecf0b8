#pragma once
// Base of the optional capabilities on an actor's root object. The actor initialises its modules
// at every acquisition from its pool and updates them each frame in a fixed order; only a module
// built as updating each frame (one that overrides UpdateModule) is called.
#include "framework/core/v_behaviour.hpp"

namespace kvo::zeph {

class AbstractActor;

// The actor's module slots; a module fills the slot of its class, and a subclass inherits it.
enum class ModuleSlot { NONE, COLLISION, BEND_GEOMETRY, ANIMATION, COLOR_ADD, GRAVITY, LANE, COUNT };

class AbstractModule : public velmo::VBehaviour {
public:
    AbstractActor* Actor() const { return m_Actor; }
    // Lets the actor sort its components into slots in one pass instead of a search per kind.
    virtual ModuleSlot Slot() const { return ModuleSlot::NONE; }

    virtual void Init(AbstractActor* actor) { m_Actor = actor; }
    virtual void UpdateModule(float deltaTime) { (void)deltaTime; }
    bool UpdatesEachFrame() const { return m_UpdatesEachFrame; }

protected:
    // A module that overrides UpdateModule passes true.
    explicit AbstractModule(bool updatesEachFrame = false) : m_UpdatesEachFrame(updatesEachFrame) {}

    void DisposeSelf() override {
        m_Actor = nullptr;
        velmo::VBehaviour::DisposeSelf();
    }

private:
    AbstractActor* m_Actor = nullptr;
    bool m_UpdatesEachFrame;
};

}  // namespace kvo::zeph
