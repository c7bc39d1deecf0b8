#include "run/templates/boss_templates.hpp"

#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "bosses/common/boss_face_animation.hpp"
#include "bosses/common/boss_weapon_spawn_slot.hpp"
#include "effects/star_particles.hpp"
#include "effects/status_effect_particles.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/particle_system.hpp"
#include "run/constants/boss_constants.hpp"
#include "run/modules/collision_detector.hpp"
#include "run/modules/collision_module.hpp"
#include "run/templates/boss_animation_table.hpp"
#include "run/templates/run_actor_templates.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec3;

constexpr float BODY_HEIGHT = 4.0f;

Object* Volume(Object& root, const char* name) {
    Object* node = platform::createObject(name, &root.transform());
    node->add<platform::physics::BoxCollider>(Vec3(0.0f, BossTemplates::VOLUME_SIZE.y * 0.5f, 0.0f),
                                              BossTemplates::VOLUME_SIZE);
    node->add<CollisionDetector>();
    return node;
}

}  // namespace

void BossTemplates::DefineCollisionRig(platform::Templates& templates) {
    templates.define(RunActorTemplates::BOSS_COLLISION_RIG_KEY, [](platform::TemplateContext&, Object& root) {
        BossCollisionRig* rig = root.add<BossCollisionRig>();
        root.add<CollisionModule>();
        rig->Visual = &platform::createObject("Visual", &root.transform())->transform();
        rig->CollisionLeftLaneGround = Volume(root, "CollisionLeftLaneGround");
        rig->CollisionMiddleLaneGround = Volume(root, "CollisionMiddleLaneGround");
        rig->CollisionRightLaneGround = Volume(root, "CollisionRightLaneGround");
        rig->CollisionLeftLaneAir = Volume(root, "CollisionLeftLaneAir");
        rig->CollisionMiddleLaneAir = Volume(root, "CollisionMiddleLaneAir");
        rig->CollisionRightLaneAir = Volume(root, "CollisionRightLaneAir");
    });
}

std::vector<std::string> BossTemplates::WeaponSpawnSlots(const std::string& world) {
    std::vector<std::string> slots;
    if (world == "Pirate")
        slots = {BossConstants::SPAWN_ID_TREASURE_CHEST_SHOOTING_PILLAR,
                 BossConstants::SPAWN_ID_TREASURE_CHEST_ARTILLERY_PILLAR};
    else if (world == "City")
        slots = {BossConstants::SPAWN_ID_TAXI_CAB_CAR_ENGINE, BossConstants::SPAWN_ID_TAXI_CAB_CAR_TIRE};
    else if (world == "Junkyard")
        slots = {BossConstants::SPAWN_ID_SOUP_CAN_UTENSIL_THROW,
                 BossConstants::SPAWN_ID_SOUP_CAN_UTENSIL_SMASH};
    else if (world == "Library")
        slots = {BossConstants::SPAWN_ID_INK_WELL_BULLET, BossConstants::SPAWN_ID_INK_WELL_ARTILLERY};
    slots.emplace_back(BossConstants::SPAWN_ID_THROWABLE);
    return slots;
}

void BossTemplates::AddBossParts(Object& root, const std::string& world) {
    Object* body = platform::createObject(BODY_NODE, &root.transform());
    body->setTag(Boss::BODY_TAG);
    body->add<platform::anim::Animator>(BossAnimationTable::BodyController(world));
    body->add<BossEventActions>();

    Object* face = platform::createObject(FACE_NODE, &body->transform());
    face->setTag(Boss::FACE_TAG);
    face->transform().setLocalPosition(Vec3(0.0f, BODY_HEIGHT * 0.7f, 2.0f));
    face->add<platform::anim::Animator>(BossAnimationTable::FaceController());
    face->add<BossFaceAnimation>();

    Object* stars = platform::createObject("StarParticles", &body->transform());
    stars->transform().setLocalPosition(Vec3(0.0f, BODY_HEIGHT, 0.0f));
    stars->add<platform::render::ParticleSystem>()->setPlayOnAwake(false);
    stars->add<StarParticles>();

    Object* status = platform::createObject("StatusEffectParticles", &body->transform());
    status->transform().setLocalPosition(Vec3(0.0f, BODY_HEIGHT + 0.5f, 0.0f));
    status->add<platform::render::ParticleSystem>()->setPlayOnAwake(false);
    status->add<StatusEffectParticles>();

    for (const std::string& name : WeaponSpawnSlots(world)) {
        Object* slot = platform::createObject(name, &body->transform());
        slot->transform().setLocalPosition(Vec3(0.0f, BODY_HEIGHT * 0.5f, 2.0f));
        slot->add<BossWeaponSpawnSlot>();
    }
}

}  // namespace kvo::zeph
