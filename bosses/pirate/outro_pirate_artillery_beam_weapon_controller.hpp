#pragma once
// A falling gold pillar of the Pirate artillery: while it drains into the floor it also throws
// gold particles, which follow it and linger when it has gone.
#include <memory>

#include "bosses/common/outro_artillery_beam_weapon_controller.hpp"
#include "bosses/pirate/outro_pirate_artillery_beam_weapon_vo.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class Effect;
class GoldPillarParticleEffect;

class OutroPirateArtilleryBeamWeaponController : public OutroArtilleryBeamWeaponController {
public:
    static constexpr const char* IMPACT_SFX = "MorvathAttackArtilleryImpact.asset";
    static constexpr const char* PARTICLES_ID = "effect_gold_pillar_particles";
    static constexpr float PARTICLE_SPEED_DIVISOR = 15.0f;

    OutroPirateArtilleryBeamWeaponController(OutroPirateArtilleryBeamWeaponVO outroBeamWeaponVo,
                                             std::shared_ptr<kvo::zeph::BeamWeaponSession> beamWeaponSession,
                                             kvo::zeph::Boss* boss, float spawnDelay);

    Effect* ParticleEffect() const { return m_ParticleEffect.get(); }

protected:
    void DisposeSelf() override;
    void HandleAfterProgress() override;
    void HandleFloorEntered() override;
    void HandleFloorLeft() override;

private:
    GoldPillarParticleEffect* Particles() const;
    void StopParticles();

    platform::Ref<Effect> m_ParticleEffect;
};

}  // namespace kvo::zeph
