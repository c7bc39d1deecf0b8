/*
 * Moves an actor vertically by velocity and acceleration and lands it on the ground height of its
 * lane. UpdateModule does the stepping and, on touching the ground, schedules SetGrounded for one
 * frame later, which zeroes the velocity and raises OnGrounded. The pending handle ties the
 * methods together: the setters, a newer landing and disposal each drop it.
 */
#include "run/modules/gravity_module.hpp"

#include <algorithm>

#include "actors/abstract_actor.hpp"
#include "framework/delayed/update_handle.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/i_ground_height_source.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

GravityModule::~GravityModule() {
    if (m_DelayedSetGrounded) m_DelayedSetGrounded->Dispose();
}

void GravityModule::SetVelocityY(float value) {
    DisposeDelayedSetGrounded();
    m_VelocityY = value;
}

void GravityModule::SetAccelerationY(float value) {
    DisposeDelayedSetGrounded();
    m_AccelerationY = value;
}

void GravityModule::Init(AbstractActor* actor) {
    AbstractModule::Init(actor);
    m_IsGrounded = true;
    m_IsSoftGrounded = true;
    m_IsEnabled = true;
    // Written to the field directly, since SetAccelerationY would also cancel a pending landing.
    m_AccelerationY = 0.0f;
    GameDataManager* data = GameDataManager::Instance();
    if (data && data->GameSession && data->GameSession->Definition &&
        data->GameSession->Definition->InitialSetup)
        m_AccelerationY = data->GameSession->Definition->InitialSetup->GravityAcceleration();
}

float GravityModule::GroundHeight() const {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !data->GroundHeightSource) return 0.0f;
    const kvo::zeph::LaneModule* lane = Actor()->LaneModule();
    return data->GroundHeightSource->GetGroundHeightAtVirtualZ(Actor()->VirtualPositionZ(),
                                                               lane ? lane->CurrentLane() : Lane::MIDDLE);
}

void GravityModule::UpdateModule(float deltaTime) {
    if (!m_IsEnabled || !Actor()) return;
    AbstractActor& actor = *Actor();
    const float ground = GroundHeight();
    actor.SetVirtualPositionY(std::max(actor.VirtualPositionY(), ground));
    // Resting on the ground, or waiting there for SetGrounded, skips the step, so gravity does not
    // build up speed. An upward velocity gets past this and starts a jump.
    if (actor.VirtualPositionY() <= ground && m_VelocityY <= 0.0f) return;

    m_IsGrounded = false;
    m_IsSoftGrounded = false;
    // Position moves by the old velocity, then the velocity changes. From height 0.1 over ground 0
    // with velocity -10, acceleration -20 and a step of 0.02, the height becomes -0.1 and the
    // velocity -10.4; both checks below then pass and the actor is put back at 0.
    actor.SetVirtualPositionY(actor.VirtualPositionY() + m_VelocityY * deltaTime);
    m_VelocityY += m_AccelerationY * deltaTime;

    if (actor.VirtualPositionY() <= ground + SOFT_GROUNDED_THRESHOLD) {
        m_IsSoftGrounded = true;
        OnSoftGrounded.raise();
    }
    if (actor.VirtualPositionY() <= ground) {
        // A landing still pending is replaced, never left running beside the new one.
        DisposeDelayedSetGrounded();
        m_DelayedSetGrounded = velmo::UpdateHandle::Create(GROUNDED_DELAY_NAME);
        m_DelayedSetGrounded->CallLaterFrames(1, [this, ground] { SetGrounded(ground); });
        actor.SetVirtualPositionY(ground);
    }
}

void GravityModule::SetGrounded(float groundHeight) {
    // Cleared before the event, so a handler that sets a new velocity keeps it.
    m_VelocityY = 0.0f;
    m_IsGrounded = true;
    if (Actor()) Actor()->SetVirtualPositionY(groundHeight);
    OnGrounded.raise();
    DisposeDelayedSetGrounded();
}

void GravityModule::DisposeDelayedSetGrounded() {
    if (!m_DelayedSetGrounded) return;
    // The member is emptied before Dispose runs, and the local keeps the handle alive meanwhile,
    // which matters when SetGrounded gets here from the handle's own callback.
    std::shared_ptr<velmo::UpdateHandle> handle = std::move(m_DelayedSetGrounded);
    m_DelayedSetGrounded.reset();
    handle->Dispose();
}

void GravityModule::DisposeSelf() {
    OnGrounded.clear();
    OnSoftGrounded.clear();
    DisposeDelayedSetGrounded();
    AbstractModule::DisposeSelf();
}

}  // namespace kvo::zeph
