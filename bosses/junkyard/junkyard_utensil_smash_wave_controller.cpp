/*
 * Lays a growing effect over a moving projectile. Play takes the effect from the pool, places it
 * on the projectile's lane and raises OnShouldAddActor, so a listener must subscribe before
 * calling Play. From then on the effect's own sprite changes, not the controller's update, pull it
 * along and scale it, and DisposeSelf ends that link.
 */
#include "bosses/junkyard/junkyard_utensil_smash_wave_controller.hpp"

#include <algorithm>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "actors/projectile.hpp"
#include "effects/wave_effect.hpp"
#include "platform/core/transform.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

JunkyardUtensilSmashWaveController::JunkyardUtensilSmashWaveController(Projectile* projectile, Boss* boss,
                                                                       Character* character)
    : ProjectileController(projectile, boss, character) {
    // Scales the distance the base class holds, so 20 becomes 30 and the wave runs on past the
    // character.
    m_DistanceToTravel *= TRAVEL_DISTANCE_MULTIPLIER;
}

// Gives null both when there is no effect and when its component is of another type, so callers
// need one check.
WaveEffect* JunkyardUtensilSmashWaveController::Wave() const {
    const Effect* effect = m_Effect.get();
    return effect ? dynamic_cast<WaveEffect*>(effect->EffectComponent()) : nullptr;
}

void JunkyardUtensilSmashWaveController::Play() {
    Projectile* wave = ControlledProjectile();
    GameDataManager* registry = GameDataManager::Instance();
    GameAssetManager* pools = GameAssetManager::Instance();
    if (!wave || !registry || !registry->GameSession || !registry->GameSession->Definition || !pools) return;
    const GameDefinition& content = *registry->GameSession->Definition;
    Effect* effect =
        pools->GetEffect(std::make_shared<EffectSession>(content.GetEffectDefinitionByID(WAVE_EFFECT_ID)));
    if (!effect) return;
    m_Effect = effect;
    const Lane lane = wave->LaneModule() ? wave->LaneModule()->CurrentLane() : Lane::MIDDLE;
    const float* offset = content.InitialSetup->LaneOffsets.find(lane);
    effect->SetVirtualPosition(offset ? *offset : 0.0f, 0.0f, wave->VirtualPositionZ());
    auto* character = dynamic_cast<Character*>(TargetActor());
    // The effect takes the character's speed; without a character session it keeps its own.
    if (const CharacterSession* pace = character ? character->CharacterSession() : nullptr)
        if (effect->Session()) effect->Session()->Speed = pace->Speed;
    OnShouldAddActor.raise(effect);
    if (WaveEffect* waveEffect = Wave())
        waveEffect->OnSpriteChange.add(this, &JunkyardUtensilSmashWaveController::HandleOnSpriteChange);
}

void JunkyardUtensilSmashWaveController::HandleOnSpriteChange() {
    Effect* effect = m_Effect.get();
    const Projectile* wave = ControlledProjectile();
    if (!effect || !wave) return;
    // Only Z follows the projectile; X and Y stay as Play set them.
    effect->SetVirtualPositionZ(wave->VirtualPositionZ());
    // Scale runs from 0.3 at the start through 0.3 + 1.2 * 0.5 = 0.9 halfway to 1.5 at the end,
    // and the clamp holds it there if the projectile overshoots.
    const float grown = std::clamp(RelativeDistanceCovered(), 0.0f, 1.0f);
    effect->transform().setLocalScale(platform::Vec3(EFFECT_START_SCALE + EFFECT_SCALE_GROWTH * grown));
}

void JunkyardUtensilSmashWaveController::DisposeSelf() {
    if (WaveEffect* waveEffect = Wave()) {
        // Unhooked before Complete, so a sprite change raised while completing cannot call back
        // into this controller. Both steps need m_Effect, which is cleared afterwards.
        waveEffect->OnSpriteChange.remove(this, &JunkyardUtensilSmashWaveController::HandleOnSpriteChange);
        waveEffect->Complete();
    }
    m_Effect = nullptr;
    OnShouldAddActor.clear();
    ProjectileController::DisposeSelf();
}

}  // namespace kvo::zeph
