/*
 * Runs a blocking object through its states: DISENGAGED until the camera rig comes near, ENGAGED
 * until the character is far enough past it, then TRANSITIONING while a tween sequence shrinks it
 * away and culls it. UpdateSelf drives this by distance, while a game over and the killing of the
 * character lead into the same Disengage. Whoever waits for the killed-complete event must get it,
 * so a sequence that is cut short raises it as well. InitFromPool sets the object up for each use,
 * and ResetToPool and DisposeSelf drop the binding and the sequence before the base takes over.
 */
#include "actors/obstacle.hpp"

#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/obstacle_event_sfx.hpp"
#include "actors/run_host.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/anim/animation_event.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/collision_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/obstacle_session.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {

using platform::Vec3;
using platform::tween::Ease;

constexpr float VISUAL_MAX_TURN = 45.0f;
constexpr float PORTAL_MAX_TURN = 180.0f;
// Added to 1, these offsets make the visuals animate at 0.75 to 1.1 times their normal speed, so
// that neighbouring obstacles do not move in step.
constexpr float ANIMATOR_MIN_SPEED_OFFSET = -0.25f;
constexpr float ANIMATOR_MAX_SPEED_OFFSET = 0.1f;

}  // namespace

Obstacle::~Obstacle() = default;

const std::vector<std::string>& Obstacle::AudioCueKeys() {
    static const std::vector<std::string> keys = {CLOSE_SFX, ObstacleEventSFX::CITY_OBSTACLE_SFX,
                                                  ObstacleEventSFX::PIRATE_OBSTACLE_SFX};
    return keys;
}

void Obstacle::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(session);
    // A session of another kind leaves m_ObstacleSession null.
    m_ObstacleSession = std::dynamic_pointer_cast<kvo::zeph::ObstacleSession>(std::move(session));

    kvo::zeph::GameDataManager* registry = GameDataManager();
    m_CameraRig = registry ? registry->CameraRig.get() : nullptr;
    m_Character = registry ? registry->Character.get() : nullptr;
    m_SFXEvents = sceneObject().getInChildren<ObstacleEventSFX>(true);

    m_State = ObstacleState::DISENGAGED;
    const GameSession* game = registry ? registry->GameSession.get() : nullptr;
    const InitialSetupDefinition* setup =
        game && game->Definition ? game->Definition->InitialSetup.get() : nullptr;
    // With a part length of 20, the obstacle engages once it is 10 or less ahead of the camera rig
    // and disengages once the character is 20 past it. Without a setup both thresholds are 0.
    m_DisengageThreshold = setup ? setup->SplineVirtualZLengthPerPart : 0.0f;
    m_EngageThreshold = m_DisengageThreshold * 0.5f;

    if (Visual) {
        const Vec3 angles = Visual->localEulerAngles();
        Visual->setLocalEulerAngles(
            Vec3(angles.x, platform::random().range(-VISUAL_MAX_TURN, VISUAL_MAX_TURN), angles.z));
    }
    if (m_GroundPortal) {
        const Vec3 angles = m_GroundPortal->localEulerAngles();
        m_GroundPortal->setLocalEulerAngles(
            Vec3(angles.x, platform::random().range(-PORTAL_MAX_TURN, PORTAL_MAX_TURN), angles.z));
        // The last use may have ended with the portal shrunk to 0, so its open scale has to be set
        // again.
        m_GroundPortal->setLocalScale(Vec3(PORTAL_OPEN_SCALE));
    }
    // Drawn once and shared by all animators of the visual, which keeps them in step with each
    // other.
    const float speedOffset = platform::random().range(ANIMATOR_MIN_SPEED_OFFSET, ANIMATOR_MAX_SPEED_OFFSET);
    if (Visual) {
        for (platform::anim::Animator* animator :
             Visual->object().getAllInChildren<platform::anim::Animator>())
            animator->setSpeed(1.0f + speedOffset);
    }

    // Drops a binding left from an earlier use, so the handler is neither registered twice nor
    // left on an old run.
    UnsubscribeBindings();
    if (game) {
        m_Bindings = game->Bindings();
        if (m_Bindings) m_Bindings->OnPropertyChanged.add(this, &Obstacle::HandleBinding);
    }
}

void Obstacle::SetObstacleSize(ObstacleSize size) {
    if (m_ColliderSmall) m_ColliderSmall->setActive(size == ObstacleSize::SMALL);
    if (m_ColliderMedium) m_ColliderMedium->setActive(size == ObstacleSize::MEDIUM);
    if (m_ColliderLarge) m_ColliderLarge->setActive(size == ObstacleSize::LARGE);
    // Has to follow the three switches, so that the refresh sees the new set of active colliders.
    if (kvo::zeph::CollisionModule* collision = CollisionModule()) collision->RefreshCollisionDetector();
}

Obstacle* Obstacle::TakeForEpisode(kvo::zeph::GameAssetManager& pools, const GameDefinition& content,
                                   const EpisodeDefinition& episode, ObstacleSize size) {
    // The episode's table is keyed by the enum member's name as text. A missing entry and an empty
    // one are treated alike. A null from the pool is passed on without a log entry.
    const std::string sizeName = EnumMemberName(size);
    const std::string* obstacleID = episode.ValidObstacles.find(sizeName);
    if (!obstacleID || obstacleID->empty()) {
        platform::log::error("No obstacle of size " + sizeName + " defined for episode " + episode.ID());
        return nullptr;
    }
    Obstacle* obstacle = pools.GetObstacle(
        std::make_shared<kvo::zeph::ObstacleSession>(content.GetObstacleDefinitionByID(*obstacleID)));
    if (obstacle) obstacle->SetObstacleSize(size);
    return obstacle;
}

// ---- States -----------------------------------------------------------------------------------

void Obstacle::UpdateSelf(float deltaTime) {
    AbstractActor::UpdateSelf(deltaTime);
    switch (m_State) {
        case ObstacleState::ENGAGED:
            // The difference is signed: with a threshold of 20, an obstacle at 100 stays engaged
            // until the character reaches 120.
            if (m_Character && m_Character->VirtualPositionZ() - VirtualPositionZ() >= m_DisengageThreshold)
                Disengage();
            break;
        case ObstacleState::DISENGAGED:
            // Signed too, so an obstacle already behind the camera rig gives a negative distance
            // and also engages.
            if (m_CameraRig && VirtualPositionZ() - m_CameraRig->VirtualPositionZ() <= m_EngageThreshold)
                m_State = ObstacleState::ENGAGED;
            break;
        case ObstacleState::TRANSITIONING:
            break;
    }
}

// Sets the state without the distance test of UpdateSelf.
void Obstacle::Engage() {
    m_State = ObstacleState::ENGAGED;
}

void Obstacle::HandleOnEngaged() {
    m_State = ObstacleState::ENGAGED;
}

void Obstacle::EnableVisual() {
    if (Visual) Visual->object().setActive(true);
}

void Obstacle::DisableVisual() {
    if (Visual) Visual->object().setActive(false);
}

void Obstacle::onAnimationEvent(const platform::anim::AnimationEvent& event) {
    if (event.name == "Engage")
        Engage();
    else if (event.name == "HandleOnEngaged")
        HandleOnEngaged();
    else if (event.name == "EnableVisual")
        EnableVisual();
    else if (event.name == "DisableVisual")
        DisableVisual();
}

void Obstacle::Disengage() {
    // Distance, game over and a kill can each ask for this; the guard lets just the first one
    // build a sequence.
    if (m_State != ObstacleState::ENGAGED) return;
    m_State = ObstacleState::TRANSITIONING;
    DeltaTimeManager::DisposeSequence(m_StateChangeSequence);

    // Captured as a reference and tested when the callback runs, since the component may be gone
    // by then.
    platform::Ref<ObstacleEventSFX> sfx = m_SFXEvents;
    m_StateChangeSequence = platform::tween::sequence();
    m_StateChangeSequence.target(this);
    m_StateChangeSequence.appendCallback([sfx] {
        if (sfx) sfx->StopAudio();
    });
    m_StateChangeSequence.appendCallback([] { RunHost::PlaySFX(CLOSE_SFX); });
    // The visual shrinks from 0 to 0.5 s. Meanwhile the portal swells from 1.5 to 1.8 between 0.2
    // and 0.4 s, then closes until 0.9 s, which sets the length of the whole sequence. Without a
    // portal it ends at 0.5 s.
    if (Visual)
        m_StateChangeSequence.append(
            platform::tween::localScale(Visual.get(), 0.0f, DISENGAGE_VISUAL_TIME).ease(Ease::InBack));
    if (m_GroundPortal) {
        m_StateChangeSequence.insert(
            PORTAL_GROW_AT,
            platform::tween::localScale(m_GroundPortal.get(), PORTAL_GROW_SCALE, PORTAL_GROW_TIME)
                .ease(Ease::InQuad));
        m_StateChangeSequence.insert(
            PORTAL_CLOSE_AT,
            platform::tween::localScale(m_GroundPortal.get(), 0.0f, PORTAL_CLOSE_TIME).ease(Ease::OutQuad));
    }
    // The callback holds a bare this, so the sequence must be disposed of before the obstacle is
    // pooled or destroyed; StopStateChange does that.
    m_StateChangeSequence.onComplete([this] { HandleOnDisengaged(); });
    DeltaTimeManager::RegisterSequence(m_StateChangeSequence);
}

void Obstacle::HandleOnDisengaged() {
    // The state leaves TRANSITIONING before the cull, so a StopStateChange reached through it does
    // not raise the completion a second time.
    m_State = ObstacleState::DISENGAGED;
    Cull();
    RaiseKilledComplete();
}

void Obstacle::OnHandleCharacterKilled() {
    // Turned off first, so the obstacle causes no further hits while it shrinks.
    if (kvo::zeph::CollisionModule* collision = CollisionModule()) collision->SetIsCollidable(false);
    switch (m_State) {
        case ObstacleState::ENGAGED:
            Disengage();
            break;
        case ObstacleState::TRANSITIONING:
            // The running disengage raises the completion when it ends.
            break;
        case ObstacleState::DISENGAGED:
            RaiseKilledComplete();
            break;
    }
}

void Obstacle::RaiseKilledComplete() {
    velmo::EventHandlerExtensions::Dispatch(m_OnHandleCharacterKilledComplete, this);
}

void Obstacle::HandleBinding(void* sender, const velmo::BindingEventArgs& args) {
    (void)sender;
    if (args.PropertyName == GameSession::BINDING_GAME_OVER) Disengage();
}

// ---- Pool -------------------------------------------------------------------------------------

void Obstacle::UnsubscribeBindings() {
    // The held pointer makes sure the handler is removed from the object it was added to, even if
    // the registry has moved on to another session.
    if (m_Bindings) m_Bindings->OnPropertyChanged.remove(this, &Obstacle::HandleBinding);
    m_Bindings.reset();
}

void Obstacle::StopStateChange() {
    // Read before the state is overwritten below. The completion is raised last, when the fields
    // are settled, and only for a sequence that was cut short.
    const bool wasTransitioning = m_State == ObstacleState::TRANSITIONING;
    DeltaTimeManager::DisposeSequence(m_StateChangeSequence);
    m_StateChangeSequence = {};
    m_State = ObstacleState::DISENGAGED;
    if (wasTransitioning) RaiseKilledComplete();
}

void Obstacle::ResetToPool() {
    UnsubscribeBindings();
    // Must run before the clear below: it may raise the completion, which would otherwise find no
    // handlers.
    StopStateChange();
    m_OnHandleCharacterKilledComplete.clear();
    AbstractActor::ResetToPool();
}

void Obstacle::DisposeSelf() {
    // Same order as in ResetToPool, for the same reason: the handlers are cleared only after a
    // cut-off completion has reached them.
    UnsubscribeBindings();
    StopStateChange();
    m_OnHandleCharacterKilledComplete.clear();
    if (m_SFXEvents) m_SFXEvents->Dispose();
    m_SFXEvents = nullptr;
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
