/*
 * Accumulates scaled frame time and, once a frame interval has passed, gives the material a random
 * seed and texture offset.
 */
#include "effects/film_effects.hpp"

#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/render/shader.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

int FilmEffects::DAMAGE_TEX_PROP_ID() {
    static const int id = platform::render::Shader::propertyToId("_Damage");
    return id;
}

int FilmEffects::NOISE_SEED_PROP_ID() {
    static const int id = platform::render::Shader::propertyToId("_NoiseSeed");
    return id;
}

FilmEffects::FilmEffects() : velmo::VBehaviour(platform::Hooks::Update) {}

void FilmEffects::onUpdate() {
    // Run time: the grain holds while a run is paused.
    const float deltaTime = platform::Time::delta() * DeltaTimeManager::Instance()->DeltaTimeModifier();
    m_LastFlicker += deltaTime;
    // The rate is tested first, so zero never reaches the division and simply stops the updates.
    // At 12 per second the threshold is about 0.083 s.
    if (FrameRate <= 0.0f || m_LastFlicker < 1.0f / FrameRate) return;
    // Time beyond the threshold is dropped, so a long frame causes one update and not several.
    m_LastFlicker = 0.0f;
    if (!FilmGrainMaterial) return;
    FilmGrainMaterial->setFloat(NOISE_SEED_PROP_ID(), platform::random().range(0.0f, 1.0f));
    const float x = platform::random().range(0.0f, 1.0f);
    const float y = platform::random().range(0.0f, 1.0f);
    FilmGrainMaterial->setTextureOffset(DAMAGE_TEX_PROP_ID(), platform::Vec2(x, y));
}

}  // namespace kvo::zeph
