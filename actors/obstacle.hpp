#pragma once
// A blocking object standing on a ground portal. It engages as the camera rig reaches it and
// shrinks away into its portal once the character has passed it, at the game over, or when it
// killed the character.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/abstract_actor.hpp"
#include "actors/i_character_killer.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/obstacle_size.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace velmo {
class BindingHelper;
class BindingEventArgs;
}  // namespace velmo

namespace kvo::zeph {

class CameraRig;
class Character;
class EpisodeDefinition;
class GameAssetManager;
class GameDefinition;
class ObstacleEventSFX;
class ObstacleSession;

enum class ObstacleState : int32_t { DISENGAGED = 0, ENGAGED = 1, TRANSITIONING = 2 };

class Obstacle : public AbstractActor, public ICharacterKiller {
public:
    static constexpr float DISENGAGE_VISUAL_TIME = 0.5f;
    static constexpr float PORTAL_OPEN_SCALE = 1.5f;
    static constexpr float PORTAL_GROW_AT = 0.2f;
    static constexpr float PORTAL_GROW_SCALE = 1.8f;
    static constexpr float PORTAL_GROW_TIME = 0.2f;
    static constexpr float PORTAL_CLOSE_AT = 0.4f;
    static constexpr float PORTAL_CLOSE_TIME = 0.5f;
    static constexpr const char* CLOSE_SFX = "ObstacleClose.asset";

    ~Obstacle() override;

    // Every cue an obstacle and its visuals play.
    static const std::vector<std::string>& AudioCueKeys();

    // Set by the object template.
    platform::Ref<platform::Transform> m_GroundPortal;
    platform::Ref<platform::Object> m_ColliderSmall;
    platform::Ref<platform::Object> m_ColliderMedium;
    platform::Ref<platform::Object> m_ColliderLarge;

    ActorType Type() const override { return ActorType::OBSTACLE; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->ObstacleRoot.get() : nullptr;
    }

    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;
    void UpdateSelf(float deltaTime) override;

    // Activates only the colliders of the size and gathers the contacts from them.
    void SetObstacleSize(ObstacleSize size);

    // The episode's obstacle of the size, taken from the pool with its size set; null, after
    // logging the error, when the episode names no obstacle of that size.
    static Obstacle* TakeForEpisode(kvo::zeph::GameAssetManager& pools, const GameDefinition& content,
                                    const EpisodeDefinition& episode, ObstacleSize size);

    // Entry points of the templates' animation events.
    void Engage();
    void HandleOnEngaged();
    void EnableVisual();
    void DisableVisual();
    void onAnimationEvent(const platform::anim::AnimationEvent& event) override;

    // From ENGAGED only: shrinks into the portal and culls 0.9 s later on the run clock.
    void Disengage();

    velmo::EventHandler& OnHandleCharacterKilledComplete() override {
        return m_OnHandleCharacterKilledComplete;
    }
    // Stops colliding and disengages; the completion follows the disengage. When no disengage
    // can follow (already DISENGAGED), the completion is raised at once.
    void OnHandleCharacterKilled() override;

    ObstacleState State() const { return m_State; }
    float EngageThreshold() const { return m_EngageThreshold; }
    float DisengageThreshold() const { return m_DisengageThreshold; }
    const platform::tween::Sequence& StateChangeSequence() const { return m_StateChangeSequence; }
    kvo::zeph::ObstacleSession* ObstacleSession() const { return m_ObstacleSession.get(); }
    kvo::zeph::ObstacleEventSFX* SFXEvents() const { return m_SFXEvents.get(); }

protected:
    void DisposeSelf() override;

private:
    void HandleOnDisengaged();
    void HandleBinding(void* sender, const velmo::BindingEventArgs& args);
    void UnsubscribeBindings();
    // Stops a running disengage; a victory command waiting on it goes on.
    void StopStateChange();
    void RaiseKilledComplete();

    velmo::EventHandler m_OnHandleCharacterKilledComplete;
    platform::Ref<kvo::zeph::CameraRig> m_CameraRig;
    platform::Ref<kvo::zeph::Character> m_Character;
    platform::Ref<kvo::zeph::ObstacleEventSFX> m_SFXEvents;
    ObstacleState m_State = ObstacleState::DISENGAGED;
    float m_EngageThreshold = 0.0f;
    float m_DisengageThreshold = 0.0f;
    platform::tween::Sequence m_StateChangeSequence;
    std::shared_ptr<kvo::zeph::ObstacleSession> m_ObstacleSession;

    std::shared_ptr<velmo::BindingHelper> m_Bindings;
};

}  // namespace kvo::zeph
