#pragma once
// The run world. Built once the game-main screen's template has loaded, it makes every run
// object in a fixed order, owns the list of live actors, drives the run's frame from the run
// clock, returns culled actors to their pools at the start of the next frame, routes contacts to
// the director by actor type, recentres the world on the origin at every track advance, pauses
// and resumes the run, and tears everything down when the screen goes.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "actors/environment_reset_data.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "run/constants/actor_type.hpp"

namespace platform {
class Transform;
namespace physics {
class Collider;
}
namespace render {
class Material;
class Skybox;
}  // namespace render
}  // namespace platform

namespace kvo::zeph {

class AbstractActor;
class GameAssetManager;
class GameDataManager;
class GameSession;
class GameplayDirector;
class InitialSetupDefinition;
class InputManager;

class Environment : public velmo::VAbstractDisposable {
public:
    static constexpr const char* QUIT_DIALOG_SHOWING = "ANDROID_QUIT_DIALOG_SHOWING";
    static constexpr const char* QUIT_DIALOG_HIDING = "ANDROID_QUIT_DIALOG_HIDING";
    static constexpr float BOSS_VOLUME_MAX_DISTANCE = 60.0f;
    static constexpr float BOSS_VOLUME_MIN = 0.1f;

    using RecenterEnvironmentEvent = platform::Event<const EnvironmentResetData&>;

    // Raised first at every recentring; scene helpers shift themselves.
    static RecenterEnvironmentEvent OnEnvironmentRecentered;
    // Raised before the first object of a run is built: a driver seeds the run's draws here, so
    // whatever drew between its start request and the world (menu sounds, the last run's
    // one-shots) changes nothing of the run.
    static platform::Event<> OnEnvironmentBuilding;

    // The run being played, or null.
    static Environment* Instance();
    // The root transform of the live run world, or null when no run exists.
    static platform::Transform* Root();

    // Builds the run. A failure (content without a candidate, a missing template) tears down
    // what was built and rethrows.
    Environment(std::shared_ptr<GameSession> gameSession, platform::Transform* gameWorldRoot);
    ~Environment() override;

    // Starts the run clock, paused; the first resume sets it going.
    void StartSimulation();

    // Makes an actor live; one already live is ignored with a warning.
    void AddActor(AbstractActor* actor);
    // The live actors of a type, in list order.
    std::vector<AbstractActor*> GetActorsOfType(ActorType type) const;

    const std::shared_ptr<GameSession>& Session() const { return m_GameSession; }
    const std::vector<AbstractActor*>& Actors() const { return m_Actors; }
    const std::vector<AbstractActor*>& PendingCulledActors() const { return m_PendingCulledActors; }
    bool IsPaused() const { return m_IsPaused; }
    bool IsSimulationStarted() const { return m_IsSimulationStarted; }
    bool ShouldCheckCollisions() const { return m_ShouldCheckCollisions; }
    GameplayDirector* Director() const { return m_GameplayDirector.get(); }
    // The boss group's local volume set by the last frame.
    float BossVolume() const { return m_BossVolume; }
    // The boss group's volume for a distance between boss and character.
    static float BossVolumeForDistance(float distance);

    // A collision module's report: resolves the other actor and dispatches by the two types.
    void HandleCollisionDetected(AbstractActor* reporter, platform::physics::Collider* collider);

    // Raised for every actor made live.
    platform::Event<AbstractActor*> OnActorAdded;
    // Raised for every contact passed to a rule, with the rule's name.
    platform::Event<const char*, AbstractActor*, AbstractActor*> OnContactDispatched;

protected:
    void DisposeSelf() override;

private:
    void Build();
    void TearDown();
    // An actor's frame update as the frame pass calls it: for a class whose update it knows, without
    // reading the actor's virtual table.
    using ActorUpdate = void (*)(AbstractActor& actor, float deltaTime);
    static ActorUpdate ActorUpdateOf(const AbstractActor& actor);
    void HandleDeltaTime(float deltaTime);
    void HandleShouldBeCulled(AbstractActor* actor);
    void HandleShouldAddActor(AbstractActor* actor);
    void RemoveActor(AbstractActor* actor);
    void ReturnToPool(AbstractActor* actor, ActorType type);
    void HandleTriggerNextSegment();
    void HandleCharacterDeathTriggered(AbstractActor* causee);
    void HandleBossDeathTriggered();
    void HandleCharacterJump();
    void HandleCharacterStomp();
    void HandleCharacterChangeLaneLeft();
    void HandleCharacterChangeLaneRight();
    void HandleCharacterFireWeapon();
    void HandleGamePaused();
    void HandleGameResumed();
    void UpdateBossVolume();
    void Route(const char* rule, AbstractActor* reporter, AbstractActor* other);

    std::shared_ptr<GameSession> m_GameSession;
    GameAssetManager* m_GameAssetManager = nullptr;
    std::shared_ptr<GameDataManager> m_GameDataManager;
    std::shared_ptr<GameplayDirector> m_GameplayDirector;
    std::shared_ptr<InputManager> m_InputManager;
    platform::render::Skybox* m_Skybox = nullptr;
    std::shared_ptr<platform::render::Material> m_SkyboxMaterial;
    platform::Transform* m_Root = nullptr;
    std::vector<AbstractActor*> m_Actors;
    // How the frame pass calls each of m_Actors' update, in the same order.
    std::vector<ActorUpdate> m_ActorUpdates;
    std::vector<AbstractActor*> m_PendingCulledActors;
    // Live actors with a late update: without any, the late pass is skipped.
    size_t m_LateActorCount = 0;
    std::unique_ptr<EnvironmentResetData> m_PendingResetData;
    std::shared_ptr<InitialSetupDefinition> m_InitialSetup;
    float m_PrePauseDeltaTimeModifier = 1.0f;
    float m_BossVolume = 1.0f;
    bool m_ShouldCheckCollisions = false;
    bool m_IsPaused = false;
    bool m_IsSimulationStarted = false;
    bool m_HasPendingList = false;
};

}  // namespace kvo::zeph
