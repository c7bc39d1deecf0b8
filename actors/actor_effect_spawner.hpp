#pragma once
// Places a pooled effect of the run's content for an actor and adds it through the actor's
// OnShouldAddActor.
#include <string>

#include "effects/poof_size.hpp"
#include "platform/math/vector.hpp"

namespace kvo::zeph {

class AbstractActor;
class Effect;

class ActorEffectSpawner {
public:
    static constexpr const char* POOF_EFFECT_ID = "effect_poof";

    // The effect at a virtual position with a speed; null outside a run.
    static Effect* Spawn(AbstractActor& source, const std::string& effectID, platform::Vec3 virtualPosition,
                         float speed);
    // A poof of a size at the source's virtual position with the source's speed.
    static Effect* SpawnPoof(AbstractActor& source, PoofSize size);

    ActorEffectSpawner() = delete;
};

}  // namespace kvo::zeph
