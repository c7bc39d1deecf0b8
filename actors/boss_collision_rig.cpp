/*
 * Holds six collision volumes, one for each lane on the ground and in the air, and switches them
 * by LaneTarget. InitFromPool builds and places them from the nodes set on the rig, and the other
 * methods find them through the one map it fills. Until it has run, and again after DisposeSelf,
 * that map is empty, so enabling, disabling or resetting does nothing and lookups give null.
 */
#include "actors/boss_collision_rig.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "actors/character.hpp"
#include "actors/collision_volume.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

namespace {

const char* TargetName(LaneTarget target) {
    switch (target) {
        case LaneTarget::LEFT_GROUND:
            return "LEFT_GROUND";
        case LaneTarget::MIDDLE_GROUND:
            return "MIDDLE_GROUND";
        case LaneTarget::RIGHT_GROUND:
            return "RIGHT_GROUND";
        case LaneTarget::LEFT_AIR:
            return "LEFT_AIR";
        case LaneTarget::MIDDLE_AIR:
            return "MIDDLE_AIR";
        case LaneTarget::RIGHT_AIR:
            return "RIGHT_AIR";
        // NONE and values outside the enum both end at the return below.
        case LaneTarget::NONE:
            break;
    }
    return "NONE";
}

}  // namespace

BossCollisionRig::BossCollisionRig() = default;
BossCollisionRig::~BossCollisionRig() = default;

void BossCollisionRig::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    struct Slot {
        LaneTarget Target;
        platform::Object* Node;
        Lane LaneOfTarget;
        bool Air;
    };
    const Slot slots[] = {
        {LaneTarget::LEFT_GROUND, CollisionLeftLaneGround.get(), Lane::LEFT, false},
        {LaneTarget::MIDDLE_GROUND, CollisionMiddleLaneGround.get(), Lane::MIDDLE, false},
        {LaneTarget::RIGHT_GROUND, CollisionRightLaneGround.get(), Lane::RIGHT, false},
        {LaneTarget::LEFT_AIR, CollisionLeftLaneAir.get(), Lane::LEFT, true},
        {LaneTarget::MIDDLE_AIR, CollisionMiddleLaneAir.get(), Lane::MIDDLE, true},
        {LaneTarget::RIGHT_AIR, CollisionRightLaneAir.get(), Lane::RIGHT, true},
    };
    // All six nodes are checked before anything is changed, so a missing one throws with no node
    // activated and the base set-up not yet run.
    for (const Slot& slot : slots) {
        if (!slot.Node)
            throw std::invalid_argument(std::string("[BossCollisionRig] - No collision volume for ") +
                                        TargetName(slot.Target) + ".");
    }
    // Active while the base set-up gathers the contact detectors; each volume then turns off.
    for (const Slot& slot : slots) slot.Node->setActive(true);
    AbstractActor::InitFromPool(std::move(session));
    kvo::zeph::GameDataManager* registry = GameDataManager();
    // Cleared first so that a reused rig without a game session does not go on following the
    // character session of its last use.
    m_CharacterSession.reset();
    if (registry && registry->GameSession) m_CharacterSession = registry->GameSession->CharacterSession;
    // Volumes of an earlier use must go first, since emplace below keeps an existing entry instead
    // of replacing it.
    DisposeVolumes();
    const InitialSetupDefinition* setup =
        registry && registry->GameSession && registry->GameSession->Definition
            ? registry->GameSession->Definition->InitialSetup.get()
            : nullptr;
    for (const Slot& slot : slots) {
        auto volume = std::make_shared<CollisionVolume>(slot.Node);
        // Without a set-up, or with no offset for this lane, the node keeps the local position it
        // already has.
        if (setup && setup->LaneOffsets.contains(slot.LaneOfTarget)) {
            const float height = slot.Air ? setup->BossAirCollisionHeight : setup->BossGroundCollisionHeight;
            // The offset's sign is flipped: a lane offset of -2 gives local x 2. Both volumes of a
            // lane share that x and differ only in height.
            slot.Node->transform().setLocalPosition(
                platform::Vec3(-setup->LaneOffsets.at(slot.LaneOfTarget), height, 0.0f));
        }
        m_CollisionVolumes.emplace(slot.Target, std::move(volume));
    }
}

void BossCollisionRig::UpdateSelf(float deltaTime) {
    // Copied ahead of the base update so that it runs with the character's current speed. If
    // either session is absent, the rig's speed is left as it was.
    if (m_CharacterSession && Session()) Session()->Speed = m_CharacterSession->Speed;
    AbstractActor::UpdateSelf(deltaTime);
}

// Null for NONE, which has no slot. The pointer should not be kept across InitFromPool or
// DisposeSelf, as both drop the volumes.
CollisionVolume* BossCollisionRig::Volume(LaneTarget target) const {
    auto it = m_CollisionVolumes.find(target);
    return it == m_CollisionVolumes.end() ? nullptr : it->second.get();
}

void BossCollisionRig::EnableAttackCollision(LaneTarget target) {
    if (CollisionVolume* volume = Volume(target)) volume->EnableCollision();
}

void BossCollisionRig::DisableAttackCollision(LaneTarget target) {
    if (CollisionVolume* volume = Volume(target)) volume->DisableCollision();
}

void BossCollisionRig::ResetAttackCollisions() {
    for (const auto& [target, volume] : m_CollisionVolumes) volume->ResetCollision();
}

platform::physics::BoxCollider* BossCollisionRig::GetCollider(LaneTarget target) const {
    CollisionVolume* volume = Volume(target);
    return volume ? volume->Collider() : nullptr;
}

// Clearing the map makes a repeated call harmless, so InitFromPool can call this on a rig that has
// no volumes yet.
void BossCollisionRig::DisposeVolumes() {
    for (const auto& [target, volume] : m_CollisionVolumes) volume->Dispose();
    m_CollisionVolumes.clear();
}

void BossCollisionRig::DisposeSelf() {
    DisposeVolumes();
    m_CharacterSession.reset();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
