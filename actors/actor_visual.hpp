#pragma once
// The root component of a pooled visual: the model, its renderers and usually its colliders.
// While attached it names its actor, so a contact on one of its colliders finds the actor.
#include "framework/core/v_behaviour.hpp"

namespace kvo::zeph {

class AbstractActor;

class ActorVisual final : public velmo::VBehaviour {
public:
    AbstractActor* Actor() const { return m_Actor; }
    void SetActor(AbstractActor* actor) { m_Actor = actor; }

    // Back to identity rotation and unit scale; the position is left alone.
    void ResetToPool();

private:
    AbstractActor* m_Actor = nullptr;
};

}  // namespace kvo::zeph
