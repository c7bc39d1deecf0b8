#pragma once
// Base of the optional capabilities on an actor's root object. The actor initialises its modules
// at every acquisition from its pool and updates them each frame in a fixed order.
#include "framework/core/v_behaviour.hpp"

namespace kvo::zeph {

class AbstractActor;

class AbstractModule : public velmo::VBehaviour {
public:
    AbstractActor* Actor() const { return m_Actor; }

    virtual void Init(AbstractActor* actor) { m_Actor = actor; }
    virtual void UpdateModule(float deltaTime) { (void)deltaTime; }

protected:
    void DisposeSelf() override {
        m_Actor = nullptr;
        velmo::VBehaviour::DisposeSelf();
    }

private:
    AbstractActor* m_Actor = nullptr;
};

}  // namespace kvo::zeph
