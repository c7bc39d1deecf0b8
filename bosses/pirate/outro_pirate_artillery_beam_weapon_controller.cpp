#include "bosses/pirate/outro_pirate_artillery_beam_weapon_controller.hpp"

#include <utility>

#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "effects/gold_pillar_particle_effect.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

OutroPirateArtilleryBeamWeaponController::OutroPirateArtilleryBeamWeaponController(
    OutroPirateArtilleryBeamWeaponVO outroBeamWeaponVo,
    std::shared_ptr<kvo::zeph::BeamWeaponSession> beamWeaponSession, kvo::zeph::Boss* boss, float spawnDelay)
    : OutroArtilleryBeamWeaponController(IMPACT_SFX, outroBeamWeaponVo, std::move(beamWeaponSession), boss,
                                         spawnDelay) {}

GoldPillarParticleEffect* OutroPirateArtilleryBeamWeaponController::Particles() const {
    Effect* effect = m_ParticleEffect.get();
    return effect ? dynamic_cast<GoldPillarParticleEffect*>(effect->EffectComponent()) : nullptr;
}

void OutroPirateArtilleryBeamWeaponController::HandleAfterProgress() {
    if (Effect* effect = m_ParticleEffect.get()) effect->SetVirtualPositionZ(GetVirtualZ());
}

void OutroPirateArtilleryBeamWeaponController::HandleFloorEntered() {
    StopParticles();
    const Character* character = BossAttackSupport::RunCharacter();
    m_ParticleEffect = BossAttackSupport::SpawnEffect(
        "OutroPirateArtilleryBeamWeaponController", PARTICLES_ID, BossAttackSupport::LaneOffset(TargetLane()),
        character ? character->VirtualPositionZ() : GetVirtualZ(), 0.0f);
    if (!m_ParticleEffect) return;
    if (GoldPillarParticleEffect* particles = Particles())
        particles->SetSpeed(BeamWeaponSession()->BeamSpeed / PARTICLE_SPEED_DIVISOR);
    const kvo::zeph::GameDataManager* registry = kvo::zeph::GameDataManager::Instance();
    if (registry && registry->GameplayDirector)
        registry->GameplayDirector->OnAddActorToEnvironment.raise(m_ParticleEffect.get());
}

void OutroPirateArtilleryBeamWeaponController::HandleFloorLeft() {
    StopParticles();
}

void OutroPirateArtilleryBeamWeaponController::StopParticles() {
    if (GoldPillarParticleEffect* particles = Particles()) particles->Stop();
    m_ParticleEffect = nullptr;
}

void OutroPirateArtilleryBeamWeaponController::DisposeSelf() {
    StopParticles();
    OutroArtilleryBeamWeaponController::DisposeSelf();
}

}  // namespace kvo::zeph
