/*
 * Plays one sprite sheet cell per status on the object's particle system. Play looks up the cell
 * and time scale and keeps them in m_ActiveData; when the run's time modifier changes, the handler
 * combines the new value with that stored scale.
 */
#include "effects/status_effect_particles.hpp"

#include <stdexcept>
#include <string>

#include "platform/render/particle_system.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

const std::map<StatusEffectType, StatusEffectParticles::StatusEffectData>&
StatusEffectParticles::s_StatusEffectSpriteSheetIndices() {
    static const std::map<StatusEffectType, StatusEffectData> table = {
        {StatusEffectType::DAZE, {0, 0.4f}},    {StatusEffectType::SHIELD, {1, 1.0f}},
        {StatusEffectType::FORTUNE, {2, 1.0f}}, {StatusEffectType::MAGNET, {3, 1.0f}},
        {StatusEffectType::HEAL, {4, 0.8f}},
    };
    return table;
}

void StatusEffectParticles::onCreate() {
    m_ParticleSystem = object().get<platform::render::ParticleSystem>();
    if (m_ParticleSystem) m_ParticleSystem->stop();
    // The manager must exist before this component is created, since it is used here directly. It
    // is held weakly, so the component does not extend its life.
    std::shared_ptr<DeltaTimeManager> manager = DeltaTimeManager::Instance();
    manager->OnDeltaTimeModifierChanged.add(this, &StatusEffectParticles::HandleDeltaTimeModifierChanged);
    m_DeltaTimeManager = manager;
}

void StatusEffectParticles::Play(StatusEffectType statusEffect) {
    const auto& table = s_StatusEffectSpriteSheetIndices();
    auto it = table.find(statusEffect);
    if (it == table.end())
        throw std::out_of_range("No status effect particles for status " + std::to_string(int(statusEffect)));
    // Stored before the particle system check, so ActiveData reflects the requested status even
    // without one.
    m_ActiveData = it->second;
    if (!m_ParticleSystem) return;
    m_ParticleSystem->play();
    // The half aims at the middle of a cell rather than its edge, where rounding could pick a
    // neighbour: MAGNET gives 3.5 / 8 = 0.4375.
    m_ParticleSystem->setSheetFrameOverTime((float(m_ActiveData.FrameIndex) + 0.5f) / float(FRAME_COUNT));
    m_ParticleSystem->setSimulationSpeed(m_ActiveData.TimeScale *
                                         DeltaTimeManager::Instance()->DeltaTimeModifier());
}

void StatusEffectParticles::Stop() {
    if (m_ParticleSystem) m_ParticleSystem->stop();
}

void StatusEffectParticles::HandleDeltaTimeModifierChanged(float modifier) {
    // Changes while stopped are skipped, because Play reads the current modifier itself. For HEAL,
    // a modifier of 0.5 gives a speed of 0.4.
    if (m_ParticleSystem && m_ParticleSystem->isPlaying())
        m_ParticleSystem->setSimulationSpeed(m_ActiveData.TimeScale * modifier);
}

void StatusEffectParticles::DisposeSelf() {
    if (std::shared_ptr<DeltaTimeManager> manager = m_DeltaTimeManager.lock())
        manager->OnDeltaTimeModifierChanged.remove(this,
                                                   &StatusEffectParticles::HandleDeltaTimeModifierChanged);
    m_DeltaTimeManager.reset();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
