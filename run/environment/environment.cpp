/*
 * Owns the world of one run: it builds the roots, pools, track, director, actors, camera and input
 * in a fixed order, then drives them from the game timer. A tick updates the director, removes
 * culled actors, updates the live ones, and then aims the camera and sets the boss volume.
 * Contacts pass through one handler, which picks a director rule from the two actor types.
 * m_Actors and m_ActorUpdates are parallel lists that must change together. After the build,
 * StartSimulation starts the clock paused and a resume sets the run going; TearDown also undoes a
 * build that failed halfway.
 */
#include "run/environment/environment.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "actors/abstract_actor.hpp"
#include "actors/abstract_actor_frame.hpp"
#include "actors/actor_visual.hpp"
#include "actors/beam_weapon.hpp"
#include "actors/bomb.hpp"
#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/danger.hpp"
#include "actors/effect.hpp"
#include "actors/game_actor.hpp"
#include "actors/minion.hpp"
#include "actors/obstacle.hpp"
#include "actors/pickup.hpp"
#include "actors/platform.hpp"
#include "actors/projectile.hpp"
#include "actors/projectile_weapon.hpp"
#include "actors/segment.hpp"
#include "actors/weapon.hpp"
#include "app/audio_group.hpp"
#include "app/local_settings.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/core/subscriber.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/math/math_util.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/skybox.hpp"
#include "player/player_host.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/physics_layer_constants.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/decorative_definition.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/input/input_manager.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/component_kinds.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/boss_collision_rig_session.hpp"
#include "run/sessions/camera_rig_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "run/track/environment_spline.hpp"

namespace kvo::zeph {

// Both events are static, so their subscriptions outlive a single Environment. TearDown leaves
// them alone and only the reset hook clears them, so a listener that dies earlier has to remove
// itself.
Environment::RecenterEnvironmentEvent Environment::OnEnvironmentRecentered;
platform::Event<> Environment::OnEnvironmentBuilding;

namespace {
// A plain pointer without ownership, set early in Build and cleared as the first step of TearDown.
// Code that reaches the world through it during a build can find parts that do not exist yet.
Environment* s_Instance = nullptr;

// Room for more actors than a run has live at once, so that the actor lists do not grow in play.
constexpr size_t ACTOR_LIST_CAPACITY = 256;
constexpr const char* CAMERA_RIG_TEMPLATE = "CameraRig_VProc.template";
constexpr const char* BOSS_COLLISION_RIG_TEMPLATE = "BossCollisionRig_VProc.template";
// Serves as a tag and also as a path, for the second search in step 12 of Build.
constexpr const char* GAME_CAMERA_TAG = "CameraGame3D";
constexpr const char* GAME_CONTENT_ROOT_TAG = "Game3D_ContentRoot";
constexpr float BENCHED_BOSS_HEIGHT = 100000.0f;
const platform::Vec3 POOL_ROOT_POSITION{-10000.0f, -10000.0f, 10000.0f};

// Acts on the SFX and Boss groups together and leaves the other groups alone. Without an audio
// manager it does nothing.
void SetRunGroupsMuted(bool muted) {
    velmo::audio::AudioManager* audio = velmo::audio::AudioManager::Instance();
    if (!audio) return;
    for (AudioGroup group : {AudioGroup::SFX, AudioGroup::Boss})
        audio->GetGroup(static_cast<int32_t>(group)).AudioTransform().SetLocalIsMuted(muted);
}

// A missing host or missing settings count as not muted. The one setting decides for the Boss
// group too, since the result is passed to SetRunGroupsMuted.
bool PlayerMutesSFX() {
    PlayerHost* host = PlayerHost::Current();
    return host && host->LocalSettings() && host->LocalSettings()->IsSFXMuted;
}

platform::Transform* CreateRoot(const char* name, platform::Transform* parent) {
    return &platform::createObject(name, parent)->transform();
}

// Out of line, as is Route: the contact handler then has less to clean up when an exception
// leaves it (a reporter without a rule throws on every contact).
[[gnu::noinline, gnu::cold]] void WarnUnresolvedCollider(const platform::physics::Collider* collider) {
    // The collider itself may be null, in which case the message carries an empty name.
    platform::log::warning("[Environment] Could not resolve an actor from collider '" +
                           (collider ? collider->object().name() : std::string()) + "'.");
}
}  // namespace

// Puts the static state back to empty. It does not tear down a live Environment, which has to be
// disposed on its own.
PLATFORM_RESET_HOOK(kvoZephEnvironment) {
    s_Instance = nullptr;
    Environment::OnEnvironmentRecentered.clear();
    Environment::OnEnvironmentBuilding.clear();
}

Environment* Environment::Instance() {
    return s_Instance;
}

// Gives null outside a run, and also early in Build, when the instance is set but the registry has
// not been created yet.
platform::Transform* Environment::Root() {
    if (!s_Instance || !s_Instance->m_GameDataManager) return nullptr;
    return s_Instance->m_GameDataManager->EnvironmentRoot.get();
}

// Volume falls from 1 beside the boss to BOSS_VOLUME_MIN at the maximum distance and beyond. The
// exponent makes it drop faster near the boss than a straight line would: at three quarters of the
// distance t is 0.75, and 0.25 to the power 1.5 is 0.125, so one eighth of the span above the
// minimum is left. The clamp also keeps the base of pow from going negative, which would give NaN.
float Environment::BossVolumeForDistance(float distance) {
    const float t = platform::clamp01(distance / BOSS_VOLUME_MAX_DISTANCE);
    return BOSS_VOLUME_MIN + (1.0f - BOSS_VOLUME_MIN) * std::pow(1.0f - t, 1.5f);
}

Environment::Environment(std::shared_ptr<GameSession> gameSession, platform::Transform* gameWorldRoot)
    : m_GameSession(std::move(gameSession)), m_Root(gameWorldRoot) {
    // The arguments are checked before anything is built, so these two exceptions leave nothing to
    // undo.
    if (!m_GameSession || !m_GameSession->Definition || !m_GameSession->Definition->InitialSetup)
        throw std::invalid_argument("[Environment] - The run needs a session with its content.");
    if (!m_Root) throw std::invalid_argument("[Environment] - The run needs a world root.");
    try {
        Build();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the partial build
        // has to be undone here. This is why TearDown tests its pieces for null.
        TearDown();
        throw;
    }
}

// Does no teardown of its own: TearDown is reached through DisposeSelf or a failed constructor.
Environment::~Environment() = default;

// The steps depend on one another: the registry comes before the roots stored in it, the pools
// before the actors taken from them, and the director before the first AddActor. Move a step only
// after checking what it reads.
void Environment::Build() {
    // Raised before s_Instance is set, so a listener cannot yet reach this environment through
    // Instance().
    OnEnvironmentBuilding.raise();
    // 1. Root, instance, tuning.
    s_Instance = this;
    // Kept in a member because pausing, starting and recentring read it long after the build.
    m_InitialSetup = m_GameSession->Definition->InitialSetup;
    const InitialSetupDefinition& setup = *m_InitialSetup;

    // 2. The system quit dialog pauses and resumes.
    velmo::Subscriber::Instance().Subscribe(QUIT_DIALOG_SHOWING, this, &Environment::HandleGamePaused);
    velmo::Subscriber::Instance().Subscribe(QUIT_DIALOG_HIDING, this, &Environment::HandleGameResumed);

    // 3. Clock, with the world as its first subscriber.
    GameTimer::CreateInstance();
    GameTimer::Instance()->OnDeltaTime.add(this, &Environment::HandleDeltaTime);

    // 4. Registry.
    m_GameDataManager = std::make_shared<GameDataManager>();
    m_GameDataManager->GameSession = m_GameSession;

    // 5. Scene roots.
    m_GameDataManager->EnvironmentRoot = m_Root;
    // TearDown destroys these child roots one by one from the registry, so a root added here has
    // to be listed there too.
    m_GameDataManager->SegmentRoot = CreateRoot("[Segment Root]", m_Root);
    m_GameDataManager->PickupRoot = CreateRoot("[Pickup Root]", m_Root);
    m_GameDataManager->ObstacleRoot = CreateRoot("[Obstacle Root]", m_Root);
    m_GameDataManager->WeaponRoot = CreateRoot("[Weapon Root]", m_Root);
    m_GameDataManager->EffectRoot = CreateRoot("[Effect Root]", m_Root);
    platform::Transform* poolRoot = CreateRoot("[Pool Root]", m_Root);
    m_GameDataManager->PoolRoot = poolRoot;
    poolRoot->setPosition(POOL_ROOT_POSITION);
    PhysicsLayerConstants::ApplyLayerCollisions();

    // 6. Actor lists and the reused recentring record.
    m_Actors.clear();
    m_ActorUpdates.clear();
    m_Actors.reserve(ACTOR_LIST_CAPACITY);
    m_ActorUpdates.reserve(ACTOR_LIST_CAPACITY);
    m_LateActorCount = 0;
    m_PendingCulledActors.clear();
    // From here on cull requests are accepted. TearDown closes this gate again.
    m_HasPendingList = true;
    m_PendingResetData = std::make_unique<EnvironmentResetData>();

    // 7. Pools.
    GameAssetManager::CreateInstance();
    m_GameAssetManager = GameAssetManager::Instance();

    // 8. Track.
    m_GameDataManager->Spline = std::make_shared<EnvironmentSpline>(setup.SplineVirtualZLengthPerPart,
                                                                    setup.TotalSplineVirtualZLength);

    // 9. Director.
    m_GameplayDirector = std::make_shared<GameplayDirector>();
    m_GameDataManager->GameplayDirector = m_GameplayDirector;
    m_GameplayDirector->OnAddActorToEnvironment.add(this, &Environment::AddActor);
    // The callback captures this, so it may be used only while the environment lives.
    m_GameplayDirector->SetGetActorsOfType([this](ActorType type) { return GetActorsOfType(type); });
    // A plain pointer to an object owned elsewhere. TearDown sets it back to null before it lets
    // go of the director.
    m_GameDataManager->GroundHeightSource = m_GameplayDirector.get();

    // 10. Decorative pools, then the track's warm-up.
    const std::shared_ptr<EpisodeDefinition>& episode = m_GameSession->EpisodeSession->Definition;
    for (const std::shared_ptr<DecorativeDefinition>& decorative : episode->DecorativeDefinitions)
        if (decorative) m_GameAssetManager->CreateDecorativePool(decorative->VisualTemplateID);
    m_GameplayDirector->WarmUp();

    // 11. Character.
    Character* character = m_GameAssetManager->GetCharacter(m_GameSession->CharacterSession);
    // The character is registered and placed before AddActor runs, so listeners to OnActorAdded
    // find it in the registry and at its start position. The boss and the two rigs are registered
    // before they are added too.
    m_GameDataManager->Character = character;
    character->SetVirtualPosition(0.0f, 0.0f, setup.InitialCharacterVirtualZ);
    character->OnTriggerNextSegment.add(this, &Environment::HandleTriggerNextSegment);
    character->OnCharacterDeathTriggered.add(this, &Environment::HandleCharacterDeathTriggered);
    AddActor(character);

    // 12. Camera rig, skybox, camera.
    platform::Object* cameraObject = platform::findWithTag(GAME_CAMERA_TAG);
    // The application keeps the game camera inactive between runs; the tag search sees active objects only.
    if (!cameraObject) cameraObject = platform::findByPath(GAME_CAMERA_TAG);
    // Stays null when no camera object was found. The rig is still created in that case; only the
    // skybox set-up below is skipped.
    platform::render::Camera* camera = cameraObject ? cameraObject->get<platform::render::Camera>() : nullptr;
    m_GameDataManager->Camera = camera;
    std::shared_ptr<velmo::AssetManager> assets = velmo::AssetManager::Instance();
    // Made straight from a template instead of a game pool. ReturnToPool has no case for its type,
    // and RemoveActor refuses to remove it.
    CameraRig* cameraRig = assets->CreateUnmanagedComponent<CameraRig>(CAMERA_RIG_TEMPLATE);
    cameraRig->InitFromPool(std::make_shared<CameraRigSession>());
    m_GameDataManager->CameraRig = cameraRig;
    AddActor(cameraRig);
    if (cameraObject) {
        // The camera object outlives the run, so a skybox component left from an earlier run is
        // used again before a new one is added.
        m_Skybox = cameraObject->get<platform::render::Skybox>();
        if (!m_Skybox) m_Skybox = cameraObject->add<platform::render::Skybox>();
        const std::shared_ptr<StageDefinition>& stage = m_GameSession->EpisodeSession->StageDefinition;
        // A missing stage counts as an ordinary one and gets the episode's normal skybox.
        const bool nightmare = stage && StageConstants::IsNightmareStage(stage->Stage);
        const std::string& skyboxKey = nightmare ? episode->SkyboxNightmareAssetKey : episode->SkyboxAssetKey;
        m_SkyboxMaterial = assets->GetManagedAsset<platform::render::Material>(skyboxKey);
        m_Skybox->setMaterial(m_SkyboxMaterial);
        cameraObject->setActive(true);
    }

    // 13. Input.
    m_InputManager = InputManager::Instance();
    m_InputManager->OnCharacterJump.add(this, &Environment::HandleCharacterJump);
    m_InputManager->OnCharacterStomp.add(this, &Environment::HandleCharacterStomp);
    m_InputManager->OnCharacterChangeLaneLeft.add(this, &Environment::HandleCharacterChangeLaneLeft);
    m_InputManager->OnCharacterChangeLaneRight.add(this, &Environment::HandleCharacterChangeLaneRight);
    m_InputManager->OnCharacterFireWeapon.add(this, &Environment::HandleCharacterFireWeapon);
    // Input and the quit dialog feed the same two handlers. These keep one flag and no count, so
    // two pauses in a row are ended by a single resume.
    m_InputManager->OnGamePaused.add(this, &Environment::HandleGamePaused);
    m_InputManager->OnGameResumed.add(this, &Environment::HandleGameResumed);

    // 14. Boss collision rig, level with the character.
    BossCollisionRig* rig = assets->CreateUnmanagedComponent<BossCollisionRig>(BOSS_COLLISION_RIG_TEMPLATE);
    auto rigSession = std::make_shared<BossCollisionRigSession>();
    // The rig gets the character's initial speed scaled by difficulty: a speed of 10 and a
    // multiplier of 1.2 give 12. A change to how the character's start speed is worked out belongs
    // here as well.
    rigSession->Speed = setup.InitialCharacterSpeed * DifficultyScaling::CharacterSpeedMultiplier();
    rig->InitFromPool(rigSession);
    rig->SetVirtualPosition(0.0f, 0.0f, setup.InitialCharacterVirtualZ);
    m_GameDataManager->BossCollisionRig = rig;
    AddActor(rig);

    // 15. Boss, benched far above the track.
    Boss* boss = m_GameAssetManager->GetBoss(m_GameSession->BossSession);
    m_GameDataManager->Boss = boss;
    boss->SetVirtualPosition(0.0f, BENCHED_BOSS_HEIGHT, setup.InitialBossVirtualZ);
    boss->OnBossDeathTriggered.add(this, &Environment::HandleBossDeathTriggered);
    AddActor(boss);

    // 16. The director's own set-up.
    m_GameplayDirector->Init();
}

// Starts the clock but holds the world still. The normal modifier is stored as the value from
// before the pause, so the first HandleGameResumed brings the run up to normal speed.
void Environment::StartSimulation() {
    SetRunGroupsMuted(true);
    m_IsPaused = true;
    m_PrePauseDeltaTimeModifier = m_InitialSetup->DeltaTimeModifierNormal;
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    // The pause state is already set at this point, so without a timer the world stays paused and
    // is not marked as started.
    if (!timer) return;
    timer->SetDeltaTimeModifier(m_InitialSetup->DeltaTimeModifierPaused);
    timer->Start();
    m_IsSimulationStarted = true;
}

namespace {
// True when T keeps the base class's frame update.
template <typename T>
constexpr bool KEEPS_BASE_UPDATE = std::is_same_v<decltype(&T::UpdateSelf), void (AbstractActor::*)(float)>;

// Skips the virtual call. This matches it only for classes that keep the base UpdateSelf, and only
// while that base method does no more than UpdateFrame.
void BaseUpdate(AbstractActor& actor, float deltaTime) {
    actor.UpdateFrame(deltaTime);
}
// The qualified name makes the call non-virtual. The static_cast is unchecked, so this function
// may be paired only with an actor whose exact class is Pickup.
void PickupUpdate(AbstractActor& actor, float deltaTime) {
    static_cast<Pickup&>(actor).Pickup::UpdateSelf(deltaTime);
}
// The general fallback: virtual dispatch is right for any class, including ones added later.
void VirtualUpdate(AbstractActor& actor, float deltaTime) {
    actor.UpdateSelf(deltaTime);
}
}  // namespace

// Picks the update function once, when the actor is added, so that a tick need not resolve it
// again for the classes known here.
Environment::ActorUpdate Environment::ActorUpdateOf(const AbstractActor& actor) {
    // A pointer to an inherited member has the type of the class that declares it. If one of these
    // classes gains its own UpdateSelf, the type changes and the build stops here, before
    // BaseUpdate could skip the override. A class added to the comparison below belongs in this
    // check too.
    static_assert(KEEPS_BASE_UPDATE<Platform> && KEEPS_BASE_UPDATE<Segment> && KEEPS_BASE_UPDATE<CameraRig> &&
                  KEEPS_BASE_UPDATE<GameActor> && KEEPS_BASE_UPDATE<Danger> && KEEPS_BASE_UPDATE<Bomb>);
    static_assert(std::is_same_v<decltype(&Pickup::UpdateSelf), void (Pickup::*)(float)>);
    // Only the exact class: a subclass may override the update again.
    const std::type_info& type = typeid(actor);
    if (type == typeid(Pickup)) return &PickupUpdate;
    if (type == typeid(Platform) || type == typeid(Segment) || type == typeid(CameraRig) ||
        type == typeid(GameActor) || type == typeid(Danger) || type == typeid(Bomb))
        return &BaseUpdate;
    // Anything not matched exactly, including a subclass of the classes above, goes through the
    // virtual call.
    return &VirtualUpdate;
}

void Environment::AddActor(AbstractActor* actor) {
    if (!actor) return;
    // A second entry would update the actor twice in a tick and subscribe its handlers twice,
    // while RemoveActor erases only one entry.
    if (std::find(m_Actors.begin(), m_Actors.end(), actor) != m_Actors.end()) {
        platform::log::warning("[Environment] - Actor '" + actor->object().name() +
                               "' is already live; it is not added again.");
        return;
    }
    actor->OnShouldBeCulled.add(this, &Environment::HandleShouldBeCulled);
    actor->OnShouldAddActor.add(this, &Environment::HandleShouldAddActor);
    m_Actors.push_back(actor);
    // Pushed right after the actor so that the same index stays valid in both lists.
    m_ActorUpdates.push_back(ActorUpdateOf(*actor));
    // UpdatesLate() is asked here and again in RemoveActor. Its answer must not change while the
    // actor is live, or the count would drift.
    if (actor->UpdatesLate()) ++m_LateActorCount;
    CollisionModule* collision = actor->CollisionModule();
    if (collision) collision->OnCollisionDetected.add(this, &Environment::HandleCollisionDetected);
    // The character and the boss report nothing themselves, but others' contacts reach them through
    // their bodies: their volumes take their layer too.
    if (collision || actor->object().get<platform::physics::Body>())
        PhysicsLayerConstants::ApplyLayer(actor->object(), actor->Type());
    // Raised last, so listeners see an actor that is listed, subscribed and on its physics layer.
    OnActorAdded.raise(actor);
}

// Builds a new vector in list order, so the caller can add actors while walking it. Actors queued
// for culling are still included until the next tick removes them.
std::vector<AbstractActor*> Environment::GetActorsOfType(ActorType type) const {
    std::vector<AbstractActor*> actors;
    for (AbstractActor* actor : m_Actors)
        if (actor->Type() == type) actors.push_back(actor);
    return actors;
}

void Environment::HandleShouldAddActor(AbstractActor* actor) {
    AddActor(actor);
}

// Only queues the actor. This can be called from within an update pass, where erasing from
// m_Actors would shift the entries under the running index.
void Environment::HandleShouldBeCulled(AbstractActor* actor) {
    if (!m_HasPendingList || !actor) return;
    // A second cull of the same stay does not queue it again. The subscription goes in
    // RemoveActor: removing it here, inside the actor's raise, would copy the actor's list.
    if (std::find(m_PendingCulledActors.begin(), m_PendingCulledActors.end(), actor) !=
        m_PendingCulledActors.end())
        return;
    m_PendingCulledActors.push_back(actor);
}

// The order matters: the director acts first, then culled actors leave, then the rest move, and
// the camera and the boss volume follow the final positions.
void Environment::HandleDeltaTime(float deltaTime) {
    m_GameDataManager->Spline->DrawDebug();
    m_GameplayDirector->Update(deltaTime);

    // Takes in the requests gathered since the last tick as well as those the director has just
    // caused, so an actor on its way out is not updated again.
    if (!m_PendingCulledActors.empty()) {
        for (AbstractActor* actor : m_PendingCulledActors) RemoveActor(actor);
        m_PendingCulledActors.clear();
    }
    // By index, re-reading the count: actors added during a pass are updated in it.
    for (size_t i = 0; i < m_Actors.size(); ++i) m_ActorUpdates[i](*m_Actors[i], deltaTime);
    // The count spares a second walk over the list when no live actor has a late update. The late
    // pass starts only after every ordinary update is done.
    if (m_LateActorCount != 0) {
        for (size_t i = 0; i < m_Actors.size(); ++i) {
            if (m_Actors[i]->UpdatesLate()) m_Actors[i]->LateUpdateSelf(deltaTime);
        }
    }
    // Comes after both passes, so the rig aims at this tick's positions and not at the previous
    // ones.
    if (CameraRig* rig = m_GameDataManager->CameraRig.get()) rig->LookAtTarget(deltaTime);
    UpdateBossVolume();
    // Contacts reported before the first full tick are dropped by HandleCollisionDetected. After
    // that this line changes nothing.
    if (!m_ShouldCheckCollisions) m_ShouldCheckCollisions = true;
}

void Environment::UpdateBossVolume() {
    Boss* boss = m_GameDataManager->Boss.get();
    Character* character = m_GameDataManager->Character.get();
    if (!boss || !character) return;
    // Measured between the transforms in the world, not along the track, so height and sideways
    // distance count as well.
    const float distance =
        platform::distance(boss->transform().position(), character->transform().position());
    // Stored even when there is no audio manager to apply it to.
    m_BossVolume = BossVolumeForDistance(distance);
    if (velmo::audio::AudioManager* audio = velmo::audio::AudioManager::Instance())
        audio->GetGroup(static_cast<int32_t>(AudioGroup::Boss)).AudioTransform().SetLocalVolume(m_BossVolume);
}

void Environment::RemoveActor(AbstractActor* actor) {
    const ActorType type = actor->Type();
    // ReturnToPool has no case for these three types. Asking to remove one is a logic error,
    // reported before any subscription or list has been touched.
    if (type == ActorType::CHARACTER || type == ActorType::BOSS_COLLISION_RIG ||
        type == ActorType::CAMERA_RIG)
        throw std::logic_error(std::string("Object with Type ") + EnumMemberName(type) +
                               " should be removed, but no code path satisfies.");
    actor->OnShouldBeCulled.remove(this, &Environment::HandleShouldBeCulled);
    actor->OnShouldAddActor.remove(this, &Environment::HandleShouldAddActor);
    // Live actors are listed once.
    if (const auto at = std::find(m_Actors.begin(), m_Actors.end(), actor); at != m_Actors.end()) {
        // The update function goes first, because its index is worked out from the iterator, which
        // the erase on m_Actors makes invalid. If actor 3 of 5 goes, entry 3 must leave both
        // lists, or later actors would run with their neighbour's function.
        m_ActorUpdates.erase(m_ActorUpdates.begin() + (at - m_Actors.begin()));
        m_Actors.erase(at);
        // Inside the branch, so an actor that was not listed does not lower the count.
        if (actor->UpdatesLate()) --m_LateActorCount;
    }
    if (CollisionModule* collision = actor->CollisionModule())
        collision->OnCollisionDetected.remove(this, &Environment::HandleCollisionDetected);
    // Comes last: once back in its pool the actor can be handed out again, so no handler or list
    // entry from this stay may still be attached.
    ReturnToPool(actor, type);
}

// The type chooses the pool and the cast then confirms the class, so a pool is not given an object
// of the wrong class.
void Environment::ReturnToPool(AbstractActor* actor, ActorType type) {
    GameAssetManager& pools = *m_GameAssetManager;
    // An actor whose class does not match its type is only dropped from the list.
    switch (type) {
        case ActorType::WEAPON:
            if (auto* weapon = dynamic_cast<Weapon*>(actor)) pools.ReturnWeapon(weapon);
            break;
        case ActorType::BOMB:
            if (auto* bomb = dynamic_cast<Bomb*>(actor)) pools.ReturnBomb(bomb);
            break;
        case ActorType::BOSS:
            if (auto* boss = dynamic_cast<Boss*>(actor)) pools.ReturnBoss(boss);
            break;
        case ActorType::BOSS_BEAM_WEAPON:
            if (auto* beam = dynamic_cast<BeamWeapon*>(actor)) pools.ReturnBeamWeapon(beam);
            break;
        case ActorType::BOSS_PROJECTILE_WEAPON:
            if (auto* weapon = dynamic_cast<ProjectileWeapon*>(actor)) pools.ReturnProjectileWeapon(weapon);
            break;
        case ActorType::PICKUP:
            if (auto* pickup = dynamic_cast<Pickup*>(actor)) pools.ReturnPickup(pickup);
            break;
        case ActorType::OBSTACLE:
            if (auto* obstacle = dynamic_cast<Obstacle*>(actor)) pools.ReturnObstacle(obstacle);
            break;
        case ActorType::PLATFORM:
            if (auto* platform = dynamic_cast<Platform*>(actor)) pools.ReturnPlatform(platform);
            break;
        case ActorType::DANGER:
            if (auto* danger = dynamic_cast<Danger*>(actor)) pools.ReturnDanger(danger);
            break;
        case ActorType::MINION:
            if (auto* minion = dynamic_cast<Minion*>(actor)) pools.ReturnMinion(minion);
            break;
        case ActorType::PROJECTILE:
            if (auto* projectile = dynamic_cast<Projectile*>(actor)) pools.ReturnProjectile(projectile);
            break;
        case ActorType::GAME_ACTOR:
            if (auto* gameActor = dynamic_cast<GameActor*>(actor)) pools.ReturnGameActor(gameActor);
            break;
        case ActorType::SEGMENT:
            if (auto* segment = dynamic_cast<Segment*>(actor)) pools.ReturnSegment(segment);
            break;
        case ActorType::EFFECT:
            if (auto* effect = dynamic_cast<Effect*>(actor)) pools.ReturnEffect(effect);
            break;
        // A type without a pool simply leaves the world; the caller has already unlisted it.
        default:
            break;
    }
}

// The reporter is the actor whose collision module raised the event; the other side is found from
// the collider. The reporter's type is looked up first, then the other's. A pair without a rule is
// ignored, but a reporter type without a case throws.
void Environment::HandleCollisionDetected(AbstractActor* reporter, platform::physics::Collider* collider) {
    if (!m_ShouldCheckCollisions || !reporter) return;
    const ActorType reporterType = reporter->Type();
    // Found once: the search walks up the collider's parents.
    platform::physics::Body* body = collider ? collider->attachedBody() : nullptr;
    // The boss rig is held to a stricter rule: it needs a collider with a body. Other reporters
    // may go on without a body and find the actor through its visual.
    if (reporterType == ActorType::BOSS_COLLISION_RIG) {
        if (!collider) {
            platform::log::error("Target Collider is null");
            return;
        }
        if (!body) {
            platform::log::error("Target Collider AttachedRigidBody is null");
            return;
        }
    }
    // The body's object is tried first. If it yields no actor, an ActorVisual on the collider's
    // own object can still name its owner.
    AbstractActor* other = nullptr;
    if (collider) {
        if (body) other = ComponentKinds::ActorOn(body->object());
        if (!other) {
            if (ActorVisual* visual = collider->object().get<ActorVisual>()) other = visual->Actor();
        }
    }
    if (!other) {
        WarnUnresolvedCollider(collider);
        return;
    }
    GameplayDirector& director = *m_GameplayDirector;
    const ActorType otherType = other->Type();
    switch (reporterType) {
        case ActorType::WEAPON:
            if (otherType == ActorType::MINION) {
                Route("MinionTakeHit", reporter, other);
                // The rule expects the minion first and the causee second, the reverse of the
                // order in which the contact was reported.
                director.MinionTakeHit(other, reporter);
            } else if (otherType == ActorType::BOSS) {
                Route("BossTakeHit", reporter, other);
                director.BossTakeHit(reporter);
            }
            return;
        case ActorType::BOMB:
            // The hit is dealt before the explosion further down, so BossTakeHit reads the damage
            // from a bomb that has not gone off yet. Explode follows even when no hit rule fitted.
            if (otherType == ActorType::MINION) {
                Route("MinionTakeHit", reporter, other);
                director.MinionTakeHit(other, reporter);
            } else if (otherType == ActorType::BOSS) {
                Route("BossTakeHit", reporter, other);
                director.BossTakeHit(reporter);
            }
            // The bomb's explosion on whatever it touched.
            Route("Explode", reporter, other);
            if (auto* bomb = dynamic_cast<Bomb*>(reporter)) bomb->Explode(other);
            return;
        // The rig reports on behalf of the boss, so the boss is not passed along: the director
        // takes it from the registry.
        case ActorType::BOSS_COLLISION_RIG:
            if (otherType == ActorType::MINION) {
                Route("MinionTakeHitFromBoss", reporter, other);
                director.MinionTakeHitFromBoss(other);
            } else if (otherType == ActorType::CHARACTER) {
                Route("CharacterTakeHitFromBoss", reporter, other);
                director.CharacterTakeHitFromBoss();
            }
            return;
        case ActorType::PICKUP:
            if (otherType == ActorType::CHARACTER) {
                Route("CharacterPickup", reporter, other);
                director.CharacterPickup(reporter);
            } else if (otherType == ActorType::BOSS) {
                Route("BossKnockAwayPickup", reporter, other);
                director.BossKnockAwayPickup(reporter);
            } else if (otherType == ActorType::MINION) {
                Route("MinionKnockAwayPickup", reporter, other);
                director.MinionKnockAwayPickup(reporter, other);
            } else if (otherType == ActorType::PROJECTILE) {
                Route("ProjectileKnockAwayPickup", reporter, other);
                director.ProjectileKnockAwayPickup(reporter, other);
            }
            return;
        // An obstacle acts only on contact with the character. Its contacts with minions are
        // handled under MINION below, so one touch reported from both sides is not counted twice;
        // dangers follow the same split.
        case ActorType::OBSTACLE:
            if (otherType == ActorType::CHARACTER) {
                Route("CharacterCollisionWithObstacle", reporter, other);
                director.CharacterCollisionWithObstacle(reporter);
            }
            return;
        case ActorType::DANGER:
            if (otherType == ActorType::CHARACTER) {
                Route("CharacterDangerCollision", reporter, other);
                director.CharacterDangerCollision(reporter);
            }
            return;
        case ActorType::MINION:
            if (otherType == ActorType::CHARACTER) {
                Route("CharacterMinionCollision", reporter, other);
                director.CharacterMinionCollision(reporter);
            } else if (otherType == ActorType::BOSS) {
                Route("BossMinionCollision", reporter, other);
                director.BossMinionCollision(reporter);
            } else if (otherType == ActorType::OBSTACLE) {
                Route("ObstacleMinionCollision", reporter, other);
                director.ObstacleMinionCollision(reporter, other);
            } else if (otherType == ActorType::DANGER) {
                Route("DangerMinionCollision", reporter, other);
                director.DangerMinionCollision(reporter, other);
            } else if (otherType == ActorType::MINION) {
                Route("MinionMinionCollision", reporter, other);
                director.MinionMinionCollision(reporter, other);
            }
            return;
        case ActorType::PROJECTILE:
            if (otherType == ActorType::MINION) {
                Route("ProjectileMinionCollision", reporter, other);
                // Swapped on purpose: the rule takes the minion first, while Route gets the
                // reporter first as everywhere else.
                director.ProjectileMinionCollision(other, reporter);
            } else if (otherType == ActorType::CHARACTER) {
                Route("CharacterProjectileCollision", reporter, other);
                director.CharacterProjectileCollision(reporter);
            }
            return;
        default:
            throw std::logic_error(std::string("Object with Type ") + EnumMemberName(reporterType) +
                                   " should handle collision, but no code path satisfies.");
    }
}

// Out of line: the raise's snapshot would be a cleanup in the contact handler.
[[gnu::noinline]] void Environment::Route(const char* rule, AbstractActor* reporter, AbstractActor* other) {
    // Called just before the matching action, so listeners hear of a contact before its effects.
    // The name is only a label for them and does not choose the rule that runs.
    OnContactDispatched.raise(rule, reporter, other);
}

// Shifts the world back towards its origin so that coordinates stay small on a long run.
// Everything with a position has to receive the same offset, or it would jump relative to the
// track.
void Environment::HandleTriggerNextSegment() {
    // Runs before FirstPoint is read, so the offset fits the route as it stands after the update.
    m_GameplayDirector->UpdateRoute();
    EnvironmentSpline& spline = *m_GameDataManager->Spline;
    EnvironmentResetData& resetData = *m_PendingResetData;
    platform::Vec3 offset = -spline.FirstPoint();
    // Only the horizontal position is recentred. A first point of (3, 2, 50) gives the offset (-3,
    // 0, -50), and heights stay as they are.
    offset.y = 0.0f;
    resetData.Offset = offset;
    // Virtual Z moves back by exactly one spline part, independent of the world offset, because it
    // measures progress along the track.
    resetData.OffsetVirtualZ = -m_InitialSetup->SplineVirtualZLengthPerPart;
    OnEnvironmentRecentered.raise(resetData);
    spline.OffsetPoints(resetData.Offset);
    m_GameplayDirector->HandleEnvironmentReset(resetData);
    // Walks by index and reads the size anew each time, so an actor added by one of these calls
    // does not invalidate the loop.
    for (size_t i = 0; i < m_Actors.size(); ++i) m_Actors[i]->HandleEnvironmentReset(resetData);
}

void Environment::HandleCharacterDeathTriggered(AbstractActor* causee) {
    m_GameplayDirector->CharacterDeathTriggered(causee);
}

void Environment::HandleBossDeathTriggered() {
    m_GameplayDirector->BossDeathTriggered();
}

void Environment::HandleCharacterJump() {
    // Moves made while paused are dropped and not stored for later; the other input handlers below
    // do the same.
    if (!m_IsPaused) m_GameplayDirector->CharacterJump();
}
void Environment::HandleCharacterStomp() {
    if (!m_IsPaused) m_GameplayDirector->CharacterStomp();
}
void Environment::HandleCharacterChangeLaneLeft() {
    if (!m_IsPaused) m_GameplayDirector->CharacterChangeLaneLeft();
}
void Environment::HandleCharacterChangeLaneRight() {
    if (!m_IsPaused) m_GameplayDirector->CharacterChangeLaneRight();
}
void Environment::HandleCharacterFireWeapon() {
    if (!m_IsPaused) m_GameplayDirector->CharacterFireWeapon();
}

void Environment::HandleGamePaused() {
    // Without this test a second pause would save the paused modifier as the one to return to, and
    // resuming would leave the clock at the paused rate.
    if (m_IsPaused) return;
    SetRunGroupsMuted(true);
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        // Saves the rate in force and not the normal one. If time was running at 0.5 when the
        // pause came, it returns to 0.5.
        m_PrePauseDeltaTimeModifier = timer->DeltaTimeModifier();
        timer->SetDeltaTimeModifier(m_InitialSetup->DeltaTimeModifierPaused);
    }
    m_IsPaused = true;
}

void Environment::HandleGameResumed() {
    // Keeps a stray resume from putting an old modifier over the current one.
    if (!m_IsPaused) return;
    // Sound returns to the player's own setting, so resuming does not unmute effects the player
    // has turned off.
    SetRunGroupsMuted(PlayerMutesSFX());
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->SetDeltaTimeModifier(m_PrePauseDeltaTimeModifier);
    m_IsPaused = false;
}

void Environment::DisposeSelf() {
    TearDown();
    m_GameSession = nullptr;
    VAbstractDisposable::DisposeSelf();
}

// Runs after a complete build and after one that stopped at any step. Whatever may be missing is
// tested before use, and that has to hold for new steps as well.
void Environment::TearDown() {
    // 1. Instance and the quit-dialog topics.
    if (s_Instance == this) s_Instance = nullptr;
    velmo::Subscriber::Instance().Unsubscribe(QUIT_DIALOG_SHOWING, this, &Environment::HandleGamePaused);
    velmo::Subscriber::Instance().Unsubscribe(QUIT_DIALOG_HIDING, this, &Environment::HandleGameResumed);
    // 2. The player's mute setting comes back.
    if (PlayerHost::Current()) SetRunGroupsMuted(PlayerMutesSFX());
    // 3. Skybox.
    if (m_Skybox) m_Skybox->setMaterial(nullptr);
    m_Skybox = nullptr;
    // The camera object outlives the run, so the material was taken off its skybox before this
    // last reference is dropped.
    m_SkyboxMaterial = nullptr;
    // 4. Input hub, then the director.
    if (m_InputManager) m_InputManager->Dispose();
    m_InputManager = nullptr;
    // Disposed here but not released yet: the registry still points to the director as its ground
    // height source until step 7.
    if (m_GameplayDirector) m_GameplayDirector->Dispose();
    // 5. The actor lists; actors are not returned to their pools.
    m_Actors.clear();
    m_ActorUpdates.clear();
    m_LateActorCount = 0;
    m_PendingCulledActors.clear();
    // Cull requests raised while the rest comes down are ignored from here on.
    m_HasPendingList = false;
    // 6. Clock, then the time manager.
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) timer->Dispose();
    DeltaTimeManager::Instance()->Dispose();
    // 7. Pools, then the registry.
    if (m_GameAssetManager) m_GameAssetManager->Dispose();
    m_GameAssetManager = nullptr;
    if (m_GameDataManager) m_GameDataManager->GroundHeightSource = nullptr;
    // The world root owns the run's subtree: what is still live goes with it. The game camera
    // hangs under the camera rig and is handed back to its content root first.
    if (m_GameDataManager) {
        if (platform::render::Camera* camera = m_GameDataManager->Camera.get()) {
            platform::Object* contentRoot = platform::findWithTag(GAME_CONTENT_ROOT_TAG);
            // Without a content root the camera is left with no parent, which still keeps it from
            // being destroyed along with the rig.
            camera->object().transform().setParent(contentRoot ? &contentRoot->transform() : nullptr);
        }
        // The handles are read one by one and empty ones skipped, since a failed build may have
        // created only some of the roots.
        for (platform::Ref<platform::Transform>* root :
             {&m_GameDataManager->SegmentRoot, &m_GameDataManager->PickupRoot,
              &m_GameDataManager->ObstacleRoot, &m_GameDataManager->WeaponRoot,
              &m_GameDataManager->EffectRoot, &m_GameDataManager->PoolRoot})
            if (platform::Transform* transform = root->get()) platform::destroy(&transform->object());
        for (AbstractActor* actor : {static_cast<AbstractActor*>(m_GameDataManager->Character.get()),
                                     static_cast<AbstractActor*>(m_GameDataManager->CameraRig.get()),
                                     static_cast<AbstractActor*>(m_GameDataManager->BossCollisionRig.get()),
                                     static_cast<AbstractActor*>(m_GameDataManager->Boss.get())})
            if (actor) platform::destroy(&actor->object());
        // Comes after both loops, because they take their handles from the registry.
        m_GameDataManager->Dispose();
    }
    m_GameDataManager = nullptr;
    // The pointer to the director in the registry was cleared above, so nothing in the registry
    // refers to it when this reference goes.
    m_GameplayDirector = nullptr;
    m_PendingResetData = nullptr;
}

}  // namespace kvo::zeph
