/*
 * Assembles the object trees of a boss: a collision rig as a template of its own, and the parts
 * hung on a boss visual. AddBossParts makes a body node with its animator and event components,
 * then puts the face, the particles and the weapon slots under that body, so they move with it.
 * The world's name picks the controller, the components, the face materials and the slots. City
 * and Junkyard add further parts to the finished body at the end.
 */
#include "run/templates/boss_templates.hpp"

#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "bosses/city/city_boss_event_actions.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "bosses/common/boss_face_animation.hpp"
#include "bosses/common/boss_weapon_spawn_slot.hpp"
#include "bosses/common/city_boss_event_sfx.hpp"
#include "bosses/common/junkyard_boss_event_sfx.hpp"
#include "bosses/common/library_boss_event_sfx.hpp"
#include "bosses/common/pirate_boss_event_sfx.hpp"
#include "bosses/junkyard/junkyard_boss_event_actions.hpp"
#include "effects/star_particles.hpp"
#include "effects/status_effect_particles.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "run/constants/boss_constants.hpp"
#include "run/modules/collision_detector.hpp"
#include "run/modules/collision_module.hpp"
#include "run/templates/boss_animation_table.hpp"
#include "run/templates/city_boss_templates.hpp"
#include "run/templates/junkyard_boss_templates.hpp"
#include "run/templates/run_actor_templates.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::Vec3;

// The face, particle and slot heights below are derived from this, so changing it moves them
// together; the hit volumes do not depend on it.
constexpr float BODY_HEIGHT = 4.0f;

// The box is centred at half its height, 1.0 above the node for a height of 2.0, so it reaches
// from the node up to 2.0. The node itself is not moved here and stays at the root's origin.
Object* Volume(Object& root, const char* name) {
    Object* node = platform::createObject(name, &root.transform());
    node->add<platform::physics::BoxCollider>(Vec3(0.0f, BossTemplates::VOLUME_SIZE.y * 0.5f, 0.0f),
                                              BossTemplates::VOLUME_SIZE);
    node->add<CollisionDetector>();
    return node;
}

}  // namespace

// The builder function captures nothing, so it does not depend on anything from this call when the
// template is built. The rig component is added first, and its fields are then pointed at nodes
// parented under the same root. The visual node is left empty.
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

// AddBossParts creates one node for each name, so these names are also node names in the model. A
// known world has three slots; an unknown one has just the throwable's.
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
    // Added outside the branches so that the shared throw has its slot in every world.
    slots.emplace_back(BossConstants::SPAWN_ID_THROWABLE);
    return slots;
}

// The root should be a visual that does not have these parts yet, as nothing here looks for
// existing ones. A world outside the four gets the Pirate body controller and sounds, the common
// event actions and the throwable slot.
void BossTemplates::AddBossParts(Object& root, const std::string& world) {
    Object* body = platform::createObject(BODY_NODE, &root.transform());
    body->setTag(Boss::BODY_TAG);
    body->add<platform::anim::Animator>(BossAnimationTable::BodyController(world));
    // Pirate and Library use the common event actions, whereas the sounds below differ in all four
    // worlds.
    if (world == "City")
        body->add<CityBossEventActions>();
    else if (world == "Junkyard")
        body->add<JunkyardBossEventActions>();
    else
        body->add<BossEventActions>();
    if (world == "City")
        body->add<CityBossEventSFX>();
    else if (world == "Junkyard")
        body->add<JunkyardBossEventSFX>();
    else if (world == "Library")
        body->add<LibraryBossEventSFX>();
    else
        body->add<PirateBossEventSFX>();

    // The face is a child of the body with an animator of its own, so it can change expression
    // whatever the body plays. It sits at 0.7 of the body height, 2.8 up, and 2.0 forward on Z.
    Object* face = platform::createObject(FACE_NODE, &body->transform());
    face->setTag(Boss::FACE_TAG);
    face->transform().setLocalPosition(Vec3(0.0f, BODY_HEIGHT * 0.7f, 2.0f));
    face->add<platform::anim::Animator>(BossAnimationTable::FaceController());
    const std::string face1 = world + FACE_1_MATERIAL;
    const std::string face2 = world + FACE_2_MATERIAL;
    // One sheet per renderer: the eyes on the face node, the mouth on its child.
    face->add<platform::render::MeshRenderer>()->setSharedMaterials(
        {std::make_shared<platform::render::Material>(nullptr, face1)});
    platform::createObject("Face2", &face->transform())
        ->add<platform::render::MeshRenderer>()
        ->setSharedMaterials({std::make_shared<platform::render::Material>(nullptr, face2)});
    // The animation is given the same two names the renderers' materials were made with; keep them
    // equal. Both sheets are described with the same grid.
    BossFaceAnimation* animation = face->add<BossFaceAnimation>();
    animation->m_NumberOfFace1Cols = FACE_SHEET_COLS;
    animation->m_NumberOfFace1Rows = FACE_SHEET_ROWS;
    animation->m_NumberOfFace2Cols = FACE_SHEET_COLS;
    animation->m_NumberOfFace2Rows = FACE_SHEET_ROWS;
    animation->m_FaceBlinkingFrame = 0.0f;
    animation->m_Face1MaterialToUse = face1;
    animation->m_Face2MaterialToUse = face2;

    // The stars sit at the top of the body, at 4.0, and the status effect below at 4.5, half a
    // unit clear of them. Neither system plays on awake, so the effects do not show as soon as the
    // boss appears.
    Object* stars = platform::createObject("StarParticles", &body->transform());
    stars->transform().setLocalPosition(Vec3(0.0f, BODY_HEIGHT, 0.0f));
    stars->add<platform::render::ParticleSystem>()->setPlayOnAwake(false);
    stars->add<StarParticles>();

    Object* status = platform::createObject("StatusEffectParticles", &body->transform());
    status->transform().setLocalPosition(Vec3(0.0f, BODY_HEIGHT + 0.5f, 0.0f));
    status->add<platform::render::ParticleSystem>()->setPlayOnAwake(false);
    status->add<StatusEffectParticles>();

    // All slots start at the same point, 2.0 up and 2.0 forward; they differ by name alone.
    for (const std::string& name : WeaponSpawnSlots(world)) {
        Object* slot = platform::createObject(name, &body->transform());
        slot->transform().setLocalPosition(Vec3(0.0f, BODY_HEIGHT * 0.5f, 2.0f));
        slot->add<BossWeaponSpawnSlot>();
    }
    // Comes last, when the shared nodes already hang under the body.
    if (world == "City") CityBossTemplates::AddBossParts(*body);
    if (world == "Junkyard") JunkyardBossTemplates::AddBossParts(*body);
}

}  // namespace kvo::zeph
