/*
 * Assembles a minion's visual and the two animator controllers that drive it. AddParts builds the
 * object tree and gives the body and the face an animator each, so a face can change without
 * disturbing the body's movement. The controllers describe states and transitions, and take clip
 * lengths and looping from the timing tables by state name. Tables and controllers are built on
 * first use and shared by all minions, while the face mesh is made anew for each.
 */
#include "run/templates/minion_templates.hpp"

#include <string>
#include <utility>
#include <vector>

#include "actors/character_face_animation.hpp"
#include "actors/minion.hpp"
#include "effects/status_effect_particles.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "run/templates/character_animation_table.hpp"

namespace kvo::zeph {

namespace {

using platform::Vec3;
using platform::anim::AnimatorControllerBuilder;
using platform::anim::Loop;
using platform::anim::TimingTable;

// The face sits at this height in the body's space, and the badge 0.6 higher, at 1.8, in the
// root's.
constexpr float HEAD_HEIGHT = 1.2f;

// The charge face's cell on the sheet; the other faces show cells 0, 1 and 4 to 7. Both keys of
// its curve hold this value, so the cell stays fixed for the whole clip.
constexpr float CHARGE_FACE_CELL = 8.0f;

// Makes the eight corners of a 0.4 by 0.3 by 0.05 box centred on the origin, from half extents and
// each combination of signs.
std::shared_ptr<platform::render::Mesh> FaceMesh() {
    const Vec3 h(0.2f, 0.15f, 0.025f);
    std::vector<Vec3> vertices;
    for (float x : {-h.x, h.x})
        for (float y : {-h.y, h.y})
            for (float z : {-h.z, h.z}) vertices.emplace_back(x, y, z);
    auto mesh = std::make_shared<platform::render::Mesh>("Minion_Face", std::move(vertices));
    // The bounds depend on the vertices, so they are computed once the mesh has them.
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace

// Our own clip lengths (seconds).
const TimingTable& MinionTemplates::BodyTimings() {
    // The names must match the states in BodyController, or a state goes without its length.
    // Attack_Jump_Intro loops although it is an intro, because it has to hold until End_Loop
    // arrives, however long the wind-up takes.
    static const TimingTable table = {
        {"Run", 0.5f, Loop::Yes},
        {"Attack_Swipe", 0.4f, Loop::No},
        {"Jump", 0.5f, Loop::No},
        {"Daze_Loop", 0.6f, Loop::Yes},
        {"Attack_Jump_Intro", 0.3f, Loop::Yes},
        {"Attack_Jump_Air", 0.5f, Loop::Yes},
        {"Get_Hit_Jump", 0.5f, Loop::No},
        {"Death", 0.5f, Loop::No},
    };
    return table;
}

const TimingTable& MinionTemplates::FaceTimings() {
    // Blink is the only one-shot, 0.15 s long; the other faces loop so that they hold until
    // another is called for.
    static const TimingTable table = {
        {"Normal_Face", 1.0f, Loop::Yes}, {"Blink", 0.15f, Loop::No},     {"Hurt_Face", 1.0f, Loop::Yes},
        {"Dazed_Face", 1.0f, Loop::Yes},  {"Dead_Face", 1.0f, Loop::Yes}, {"Attack_Face", 1.0f, Loop::Yes},
        {"Charge_Face", 0.2f, Loop::Yes},
    };
    return table;
}

std::shared_ptr<const platform::anim::AnimatorController> MinionTemplates::BodyController() {
    // The lambda runs once, on the first call, and later calls hand out the same controller.
    static const std::shared_ptr<const platform::anim::AnimatorController> controller = [] {
        AnimatorControllerBuilder b(BODY_CONTROLLER);
        for (const char* trigger :
             {"Attack_Swipe", "Jump", "Enter_Daze", "End_Loop", "Death", "Attack_Jump_Intro", "Get_Hit_Jump"})
            b.trigger(trigger);
        b.state("Run");
        b.state("Attack_Swipe").exitTo("Run");
        b.state("Jump").exitTo("Run");
        // Daze and jump wind-up share the End_Loop trigger, and the current state decides what it
        // does: a daze ends in Run, a wind-up goes on to Attack_Jump_Air.
        b.state("Daze_Loop").to("Run").whenTrigger("End_Loop");
        b.state("Attack_Jump_Intro").to("Attack_Jump_Air").whenTrigger("End_Loop");
        // This state and Death have no exit of their own, so only the any-state triggers below can
        // lead out of them. A jump attack therefore ends through another trigger, such as
        // Attack_Swipe or Death.
        b.state("Attack_Jump_Air");
        b.state("Get_Hit_Jump").exitTo("Run");
        b.state("Death");
        b.fromAny().to("Death").whenTrigger("Death");
        b.fromAny().to("Attack_Swipe").whenTrigger("Attack_Swipe");
        b.fromAny().to("Jump").whenTrigger("Jump");
        // The one trigger here whose name differs from the state it enters.
        b.fromAny().to("Daze_Loop").whenTrigger("Enter_Daze");
        b.fromAny().to("Attack_Jump_Intro").whenTrigger("Attack_Jump_Intro");
        b.fromAny().to("Get_Hit_Jump").whenTrigger("Get_Hit_Jump");
        b.timings(BodyTimings());
        return b.build();
    }();
    return controller;
}

std::shared_ptr<const platform::anim::AnimatorController> MinionTemplates::FaceController() {
    static const std::shared_ptr<const platform::anim::AnimatorController> controller = [] {
        AnimatorControllerBuilder b(FACE_CONTROLLER);
        // Pairs of state name and sheet cell. Charge_Face is left out because AddFaceStates gives
        // each entry a trigger of the same name, and that face needs a boolean instead.
        const std::vector<std::pair<const char*, float>> faces = {
            {"Normal_Face", CharacterAnimationTable::FACE_BLINKING_FRAME},
            {"Blink", 0.0f},
            {"Hurt_Face", 4.0f},
            {"Dazed_Face", 5.0f},
            {"Dead_Face", 6.0f},
            {"Attack_Face", 7.0f},
        };
        CharacterAnimationTable::AddFaceStates(b, faces);
        b.boolean("Charge_Face");
        // The wind-up face shows while the boolean holds.
        b.state("Charge_Face")
            .curve(CharacterFaceAnimation::CURRENT_FRAME_PROPERTY,
                   platform::AnimationCurve({platform::Keyframe(0.0f, CHARGE_FACE_CELL),
                                             platform::Keyframe(1.0f, CHARGE_FACE_CELL)}));
        // Clearing the boolean leads back to the normal face, whichever face was showing before
        // the charge.
        b.state("Charge_Face").to("Normal_Face").whenBool("Charge_Face", false);
        b.fromAny().to("Charge_Face").whenBool("Charge_Face", true);
        b.timings(FaceTimings());
        return b.build();
    }();
    return controller;
}

// Expects a root without these parts, since each call adds a new set. The face hangs under the
// body and follows its movement; the badge hangs under the root, so animating the body does not
// move it.
void MinionTemplates::AddParts(platform::Object& root) {
    platform::Object* body = platform::createObject("Body", &root.transform());
    body->setTag(Minion::BODY_TAG);
    body->add<platform::anim::Animator>(BodyController());

    platform::Object* face = platform::createObject("Face", &body->transform());
    face->setTag(Minion::FACE_TAG);
    face->transform().setLocalPosition(Vec3(0.0f, HEAD_HEIGHT, 0.5f));
    face->add<platform::render::MeshFilter>()->setSharedMesh(FaceMesh());
    face->add<platform::render::MeshRenderer>()->setSharedMaterials(
        {platform::resources().load<platform::render::Material>(std::string(FACE_MATERIAL) + ".mat")});
    face->add<platform::anim::Animator>(FaceController());
    CharacterFaceAnimation* animation = face->add<CharacterFaceAnimation>();
    // The grid size comes from the character's table because the face uses the character's
    // material. The current frame starts on cell 1, the same cell Normal_Face shows.
    animation->m_NumberOfCols = CharacterAnimationTable::FACE_SHEET_COLS;
    animation->m_NumberOfRows = CharacterAnimationTable::FACE_SHEET_ROWS;
    animation->m_BlinkingFrame = CharacterAnimationTable::FACE_BLINKING_FRAME;
    animation->m_CurrentFrame = CharacterAnimationTable::FACE_BLINKING_FRAME;
    animation->m_FaceMaterialToUse = FACE_MATERIAL;

    platform::Object* badge = platform::createObject("StatusEffectParticles", &root.transform());
    badge->transform().setLocalPosition(Vec3(0.0f, HEAD_HEIGHT + 0.6f, 0.0f));
    // Without this the particles would start as soon as the minion appears, before any status
    // effect.
    badge->add<platform::render::ParticleSystem>()->setPlayOnAwake(false);
    badge->add<StatusEffectParticles>();
}

}  // namespace kvo::zeph
