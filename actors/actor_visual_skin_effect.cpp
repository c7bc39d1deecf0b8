/*
 * Ties a skin's particle systems to the mesh of the visual it is given.
 */
#include "actors/actor_visual_skin_effect.hpp"

#include "actors/actor_visual.hpp"
#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"

namespace kvo::zeph {

void ActorVisualSkinEffect::SetActorVisual(ActorVisual* visual) {
    m_ActorVisual = visual;
    // Null just forgets the visual; the systems keep the mesh they had.
    if (!visual) return;
    platform::render::SkinnedRenderer* mesh =
        visual->object().getInChildren<platform::render::SkinnedRenderer>();
    // Systems that no longer exist are skipped.
    for (const platform::Ref<platform::render::ParticleSystem>& system : skinnedParticleSystems)
        if (platform::render::ParticleSystem* live = system.get()) live->setShapeMesh(mesh);
}

}  // namespace kvo::zeph
