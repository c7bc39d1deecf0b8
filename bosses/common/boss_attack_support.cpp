/*
 * Gives boss attacks static helpers that read the current run and build actors and sessions from
 * its content. Plain lookups fall back to a neutral value when there is no run, while the helpers
 * that make something throw, naming the caller and the id. Those helpers resolve the definition
 * first and only then ask the pools for an actor, so an unknown id takes nothing from a pool. No
 * state is kept between calls.
 */
#include "bosses/common/boss_attack_support.hpp"

#include <stdexcept>
#include <utility>
#include <vector>

#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "actors/projectile.hpp"
#include "bosses/projectile_modifier_vo.hpp"
#include "platform/core/random.hpp"
#include "run/definitions/beam_weapon_definition.hpp"
#include "run/definitions/effect_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/projectile_definition.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/projectile_session.hpp"

namespace kvo::zeph {

namespace {

// Null when any link from the registry to the definition is missing. The pointer does not own the
// definition, so use it at once and do not store it.
const GameDefinition* RunDefinition() {
    const GameDataManager* registry = GameDataManager::Instance();
    const GameSession* game = registry ? registry->GameSession.get() : nullptr;
    return game ? game->Definition.get() : nullptr;
}

// Checks the asset manager as well as the definition, which is why the spawn helpers can
// dereference GameAssetManager::Instance() without a check of their own.
const GameDefinition& RequireDefinition(const char* caller, const std::string& id) {
    const GameDefinition* definition = RunDefinition();
    if (!definition || !GameAssetManager::Instance())
        throw std::invalid_argument(std::string("[") + caller + "] - There is no run to make '" + id +
                                    "' in.");
    return *definition;
}

// Being noreturn, it lets callers use the looked-up pointer straight after their null check.
[[noreturn]] void Missing(const char* caller, const char* kind, const std::string& id) {
    throw std::invalid_argument(std::string("[") + caller + "] - The content has no " + kind + " '" + id +
                                "'.");
}

}  // namespace

float BossAttackSupport::LaneOffset(Lane lane) {
    const GameDefinition* definition = RunDefinition();
    if (!definition || !definition->InitialSetup) return 0.0f;
    // A set-up without an entry for the lane also gives 0, the same result as having no run.
    const float* offset = definition->InitialSetup->LaneOffsets.find(lane);
    return offset ? *offset : 0.0f;
}

Lane BossAttackSupport::LaneOf(LaneTarget target) {
    switch (target) {
        case LaneTarget::LEFT_GROUND:
        case LaneTarget::LEFT_AIR:
            return Lane::LEFT;
        case LaneTarget::RIGHT_GROUND:
        case LaneTarget::RIGHT_AIR:
            return Lane::RIGHT;
        // Both middle targets end here, along with any value not listed above.
        default:
            return Lane::MIDDLE;
    }
}

Character* BossAttackSupport::RunCharacter() {
    const GameDataManager* registry = GameDataManager::Instance();
    return registry ? registry->Character.get() : nullptr;
}

Projectile* BossAttackSupport::SpawnProjectile(const char* caller, const std::string& id,
                                               std::shared_ptr<ProjectileModifierVO> modifier, Lane lane,
                                               float height) {
    // Throws when there is no run, so everything below can rely on a definition and a pool.
    const GameDefinition& definition = RequireDefinition(caller, id);
    std::shared_ptr<ProjectileDefinition> projectileDefinition = definition.GetProjectileDefinitionByID(id);
    if (!projectileDefinition) Missing(caller, "projectile", id);
    Projectile* projectile = GameAssetManager::Instance()->GetProjectile(
        std::make_shared<ProjectileSession>(projectileDefinition, std::move(modifier)));
    // The pool may have nothing to give; callers must be ready for null, which is separate from
    // the exception for an unknown id.
    if (!projectile) return nullptr;
    // An id without a spawn range keeps 0 and starts level with the character.
    float range = 0.0f;
    if (definition.InitialSetup)
        if (const float* found = definition.InitialSetup->SpawnRanges.find(id)) range = *found;
    const Character* character = RunCharacter();
    const float characterZ = character ? character->VirtualPositionZ() : 0.0f;
    // With the character at Z 100 and a range of 30, the projectile starts at Z 70. Without a
    // character the base is 0, which gives -30.
    projectile->SetVirtualPosition(LaneOffset(lane), height, characterZ - range);
    // The position alone does not tell the lane module which lane the projectile is in, so it is
    // set to match the lateral offset.
    if (LaneModule* lanes = projectile->LaneModule()) lanes->SetCurrentLane(lane);
    return projectile;
}

Effect* BossAttackSupport::SpawnEffect(const char* caller, const std::string& id, float virtualX,
                                       float virtualZ, float speed) {
    const GameDefinition& definition = RequireDefinition(caller, id);
    std::shared_ptr<EffectDefinition> effectDefinition = definition.GetEffectDefinitionByID(id);
    if (!effectDefinition) Missing(caller, "effect", id);
    auto session = std::make_shared<EffectSession>(effectDefinition);
    // The speed has to be set before the session is moved into the pool call, since the local
    // pointer is empty afterwards.
    session->Speed = speed;
    Effect* effect = GameAssetManager::Instance()->GetEffect(std::move(session));
    // Effects are placed at height 0; only X and Z come from the caller.
    if (effect) effect->SetVirtualPosition(virtualX, 0.0f, virtualZ);
    return effect;
}

std::shared_ptr<BeamWeaponDefinition> BossAttackSupport::RequireBeam(const char* caller,
                                                                     const std::string& id) {
    std::shared_ptr<BeamWeaponDefinition> beam =
        RequireDefinition(caller, id).GetBeamWeaponDefinitionByID(id);
    if (!beam) Missing(caller, "beam weapon", id);
    return beam;
}

std::shared_ptr<BeamWeaponSession> BossAttackSupport::MakeBeamSession(const char* caller,
                                                                      const std::string& id,
                                                                      const BeamValues& values) {
    // RequireBeam throws for an unknown id, so no session is created without a definition.
    auto session = std::make_shared<BeamWeaponSession>(
        RequireBeam(caller, id), BeamWeaponSession::DEFAULT_GET_SPAWNPOINT,
        BeamWeaponSession::DEFAULT_GET_TARGETPOINT, BeamWeaponSession::DEFAULT_GET_VIRTUAL_Z);
    session->BeamSpeed = values.BeamSpeed;
    session->LifetimeLengthTarget = values.LifetimeLengthTarget;
    session->VisibleLengthTarget = values.VisibleLengthTarget;
    session->CullingLengthTarget = values.CullingLengthTarget;
    session->RotationZSpeedDegreesPerSecond = values.RotationZSpeedDegreesPerSecond;
    session->WeaponSpawnID = values.WeaponSpawnID;
    return session;
}

// Draws lanes without replacement, so each lane appears exactly once in either array. For example,
// picks of 1, 1 and 0 take MIDDLE from {LEFT, MIDDLE, RIGHT}, then RIGHT from {LEFT, RIGHT}, then
// LEFT.
void BossAttackSupport::EstablishShotSequence(std::array<LaneTarget, 3>& groundLaneOrder,
                                              std::array<LaneTarget, 3>& airLaneOrder) {
    std::vector<Lane> lanes = {Lane::LEFT, Lane::MIDDLE, Lane::RIGHT};
    for (size_t i = 0; i < groundLaneOrder.size(); ++i) {
        // The bound shrinks with the list (3, 2, 1), so the pick always indexes a lane that is
        // still left.
        const int32_t pick = platform::random().range(0, static_cast<int32_t>(lanes.size()));
        const Lane lane = lanes[pick];
        groundLaneOrder[i] = lane == Lane::LEFT    ? LaneTarget::LEFT_GROUND
                             : lane == Lane::RIGHT ? LaneTarget::RIGHT_GROUND
                                                   : LaneTarget::MIDDLE_GROUND;
        airLaneOrder[i] = lane == Lane::LEFT    ? LaneTarget::LEFT_AIR
                          : lane == Lane::RIGHT ? LaneTarget::RIGHT_AIR
                                                : LaneTarget::MIDDLE_AIR;
        // Removing the drawn lane is what prevents repeats in later rounds.
        lanes.erase(lanes.begin() + pick);
    }
}

}  // namespace kvo::zeph
