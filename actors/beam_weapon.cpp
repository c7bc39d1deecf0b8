/*
 * Grows a beam as a chain of pooled parts that slides along the local z axis of Visual. Each
 * update aims the beam, removes the parts marked in the previous update, lays new ones behind the
 * tail, then moves the chain and reports its two ends. Growth is steered by three lengths: what
 * was laid so far, what is still present, and where the tail stands. InitFromPool must supply a
 * checked session first, and reset or disposal hands the remaining parts back.
 */
#include "actors/beam_weapon.hpp"

#include <stdexcept>
#include <string>

#include "actors/beam_weapon_part_visual.hpp"
#include "platform/core/transform.hpp"
#include "run/definitions/beam_weapon_definition.hpp"
#include "run/definitions/beam_weapon_part_definition.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/beam_weapon_session.hpp"

namespace kvo::zeph {

namespace {

constexpr float MIN_TARGET_DISTANCE = 1e-5f;

float LengthOf(const platform::Ref<BeamWeaponPartVisual>& part) {
    return part && part->Definition() ? part->Definition()->Length : 0.0f;
}

// Growth ends only when every part and the lifetime target have a length.
void CheckBeam(const std::shared_ptr<kvo::zeph::BeamWeaponSession>& session) {
    // Null here also covers a session of another type, because the cast in InitFromPool then
    // yields null.
    const std::shared_ptr<BeamWeaponDefinition> definition = session ? session->Definition() : nullptr;
    if (!definition)
        throw std::invalid_argument("[BeamWeapon] - The beam needs a beam session with its definition.");
    const std::string named = "[BeamWeapon] - The beam '" + definition->ID + "' ";
    for (const auto* part : {&definition->Start, &definition->Middle, &definition->End}) {
        // Written as a negated comparison so that a NaN length is refused as well.
        if (!*part || !((*part)->Length > 0.0f))
            throw std::invalid_argument(named + "has a part without a length above 0.");
    }
    // With a target of 0 no part would ever be laid, so none could be culled and OnBeamComplete
    // would never be raised.
    if (!(session->LifetimeLengthTarget > 0.0f))
        throw std::invalid_argument(named + "has no lifetime length target above 0.");
}

}  // namespace

// The check runs before any state changes, so a refused session throws with the actor still
// untouched. The cast comes first because the base call moves the session away.
void BeamWeapon::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    auto beamSession = std::dynamic_pointer_cast<kvo::zeph::BeamWeaponSession>(session);
    CheckBeam(beamSession);
    AbstractActor::InitFromPool(std::move(session));
    m_LifetimeLength = 0.0f;
    m_VisibleLength = 0.0f;
    m_TailEnd = 0.0f;
    m_BeamWeaponSession = std::move(beamSession);
    m_IsEmitting = false;
    m_PendingCulledParts = {};
    m_Parts.clear();
    m_RotationZ = 0.0f;
}

void BeamWeapon::UpdateSelf(float deltaTime) {
    AbstractActor::UpdateSelf(deltaTime);
    kvo::zeph::BeamWeaponSession* session = m_BeamWeaponSession.get();
    if (!session) return;

    // Compared before this update's growth, so completion is raised in the update after the end
    // part was laid.
    const bool emitting = m_LifetimeLength < session->LifetimeLengthTarget;
    if (emitting != m_IsEmitting) {
        m_IsEmitting = emitting;
        if (emitting)
            OnBeamEmissionStart.raise();
        else
            OnBeamEmissionComplete.raise();
    }

    if (session->GetVirtualZ) SetVirtualPositionZ(session->GetVirtualZ());
    UpdateTargeting();

    m_RotationZ += session->RotationZSpeedDegreesPerSecond * deltaTime;
    if (Visual) Visual->setLocalEulerAngles(platform::Vec3(0.0f, 0.0f, m_RotationZ));

    // Indices were recorded at the end of the previous update and growth only appends, so they
    // still match m_Parts here. Subtracting a removed length makes room under VisibleLengthTarget
    // for new parts.
    while (!m_PendingCulledParts.empty()) {
        const int32_t index = m_PendingCulledParts.top();
        m_PendingCulledParts.pop();
        if (index < 0 || size_t(index) >= m_Parts.size()) continue;
        const platform::Ref<BeamWeaponPartVisual> part = m_Parts[size_t(index)];
        m_VisibleLength -= LengthOf(part);
        if (kvo::zeph::GameAssetManager* pools = kvo::zeph::GameAssetManager::Instance(); pools && part)
            pools->ReturnBeamWeaponPartVisual(part.get());
        m_Parts.erase(m_Parts.begin() + index);
        if (m_Parts.empty()) {
            Cull();
            OnBeamComplete.raise();
            return;
        }
    }

    // Emission is read live so that nothing follows the end part within one frame.
    while (m_TailEnd >= 0.0f && m_LifetimeLength < session->LifetimeLengthTarget &&
           m_VisibleLength < session->VisibleLengthTarget)
        GenerateNewPart();

    const float travel = session->BeamSpeed * deltaTime;
    for (size_t i = 0; i < m_Parts.size(); ++i) {
        if (!m_Parts[i]) continue;
        platform::Transform& part = m_Parts[i]->transform();
        platform::Vec3 position = part.localPosition();
        position.z += travel;
        part.setLocalPosition(position);
        // A part's origin is its rear edge, so it is marked only once its whole length has passed
        // the culling distance.
        if (position.z >= session->CullingLengthTarget) m_PendingCulledParts.push(int32_t(i));
    }
    m_TailEnd += travel;

    if (!Visual) return;
    platform::Vec3 direction = Visual->inverseTransformPoint(m_Target);
    const float length = glm::length(direction);
    // A target almost on the origin gives a zero direction instead of a division by zero; head and
    // tail then coincide. Otherwise a tail at 4 with 6 visible puts the head at 10.
    direction = length > MIN_TARGET_DISTANCE ? direction / length : platform::Vec3(0.0f);
    const platform::Vec3 head = Visual->transformPoint(direction * (m_TailEnd + m_VisibleLength));
    const platform::Vec3 tail = Visual->transformPoint(direction * m_TailEnd);
    OnBeamProgress.raise(head, tail);
}

void BeamWeapon::UpdateTargeting() {
    kvo::zeph::BeamWeaponSession* session = m_BeamWeaponSession.get();
    if (!session) return;
    if (Position && session->GetSpawnPoint) Position->setPosition(session->GetSpawnPoint());
    if (session->GetTargetPoint) m_Target = session->GetTargetPoint();
    if (Orientation) Orientation->lookAt(m_Target, platform::Vec3(0.0f, 1.0f, 0.0f));
}

// Lays one part with its front edge on the tail, then moves the tail back by its length.
void BeamWeapon::GenerateNewPart() {
    kvo::zeph::BeamWeaponSession* session = m_BeamWeaponSession.get();
    const std::shared_ptr<BeamWeaponDefinition> definition = session ? session->Definition() : nullptr;
    kvo::zeph::GameAssetManager* pools = GameAssetManager();
    if (!definition || !pools) return;
    std::shared_ptr<BeamWeaponPartDefinition> placed =
        m_LifetimeLength <= 0.0f ? definition->Start : definition->Middle;
    const float length = placed->Length;
    // The end part replaces the one that would reach the target, yet the replaced length is what
    // counts. With a target of 10, 8 laid, a middle of 3 and an end of 1, the total becomes 11 and
    // growth stops; counting only 1 would give 9 and a second end part.
    if (m_LifetimeLength + length >= session->LifetimeLengthTarget) {
        placed = definition->End;
        m_LifetimeLength += length - placed->Length;
    }
    BeamWeaponPartVisual* visual = pools->GetBeamWeaponPartVisual(placed);
    if (visual && Visual) {
        visual->transform().setParent(Visual.get(), false);
        visual->transform().setLocalPositionAndRotation(
            platform::Vec3(0.0f, 0.0f, m_TailEnd - placed->Length), platform::identityQuat());
    }
    m_TailEnd -= placed->Length;
    m_LifetimeLength += placed->Length;
    m_VisibleLength += placed->Length;
    if (visual) m_Parts.push_back(visual);
}

std::vector<BeamWeaponPartVisual*> BeamWeapon::Parts() const {
    std::vector<BeamWeaponPartVisual*> parts;
    for (const auto& part : m_Parts) parts.push_back(part.get());
    return parts;
}

// Emptying the list makes a second call harmless, as when disposal follows a reset.
void BeamWeapon::CleanUpVisuals() {
    if (kvo::zeph::GameAssetManager* pools = kvo::zeph::GameAssetManager::Instance()) {
        for (const auto& part : m_Parts)
            if (part) pools->ReturnBeamWeaponPartVisual(part.get());
    }
    m_Parts.clear();
    m_PendingCulledParts = {};
}

// Pooled actors are reused, so listeners left here would hear the next beam; they have to
// subscribe again for each use.
void BeamWeapon::ClearEvents() {
    OnBeamComplete.clear();
    OnBeamEmissionStart.clear();
    OnBeamEmissionComplete.clear();
    OnBeamProgress.clear();
}

void BeamWeapon::ResetToPool() {
    CleanUpVisuals();
    ClearEvents();
    if (Position) Position->setLocalPosition(platform::Vec3(0.0f));
    if (Orientation) Orientation->setLocalRotation(platform::identityQuat());
    AbstractActor::ResetToPool();
}

void BeamWeapon::DisposeSelf() {
    CleanUpVisuals();
    ClearEvents();
    m_BeamWeaponSession.reset();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
