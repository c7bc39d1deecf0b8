#pragma once
// A skin's particle effect: its listed particle systems emit from the character's skinned mesh.
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace platform::render {
class ParticleSystem;
}

namespace kvo::zeph {

class ActorVisual;

class ActorVisualSkinEffect : public velmo::VBehaviour {
public:
    std::vector<platform::Ref<platform::render::ParticleSystem>> skinnedParticleSystems;

    // Keeps the visual and points each listed system's shape at the first skinned mesh under it.
    void SetActorVisual(ActorVisual* visual);
    ActorVisual* Visual() const { return m_ActorVisual.get(); }

private:
    platform::Ref<ActorVisual> m_ActorVisual;
};

}  // namespace kvo::zeph
