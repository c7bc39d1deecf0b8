// The boss's set-up from the pool: the behaviour store its id names, the parts of its template, its
// relays and its obstacle modes.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/detail/setup_of.hpp"
#include "bosses/city/city_boss_behaviour_store.hpp"
#include "bosses/common/abstract_boss_behaviour_store.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "bosses/common/boss_face_animation.hpp"
#include "bosses/common/boss_weapon_spawn_slot.hpp"
#include "bosses/junkyard/junkyard_boss_behaviour_store.hpp"
#include "bosses/library/library_boss_behaviour_store.hpp"
#include "bosses/pirate/pirate_boss_behaviour_store.hpp"
#include "effects/star_particles.hpp"
#include "effects/status_effect_particles.hpp"
#include "framework/collections/collection_extensions.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/render/particle_system.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/constants/boss_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "util/game_debug_util.hpp"

namespace kvo::zeph {

namespace {

using Anim = BossAnimationConstants;

// The definition goes unused here. The parameter is there so that each instantiation fits
// Boss::StoreFactory, while a factory added through RegisterBehaviourStore is free to read it.
template <typename T>
std::shared_ptr<AbstractBossBehaviourStore> MakeStore(const BossDefinition&) {
    auto store = std::make_shared<T>();
    // Create runs before the store is handed out, because InitFromPool asks it for its obstacle
    // mode, entrance and exit as soon as the factory returns.
    store->Create();
    return store;
}

// Builds a fresh table on each call, so the reset hook can undo both added and replaced entries by
// assigning it whole.
std::map<std::string, Boss::StoreFactory> DefaultStoreMapping() {
    return {
        {BossConstants::ID_TREASURE_CHEST, &MakeStore<PirateBossBehaviourStore>},
        {BossConstants::ID_TAXI_CAB, &MakeStore<CityBossBehaviourStore>},
        {BossConstants::ID_SOUP_CAN, &MakeStore<JunkyardBossBehaviourStore>},
        {BossConstants::ID_INKWELL, &MakeStore<LibraryBossBehaviourStore>},
    };
}

// The one mutable table behind lookup, registration and reset. As a function-local static it is
// built on first use, so a registration made during static initialisation finds it ready.
std::map<std::string, Boss::StoreFactory>& StoreMapping() {
    static std::map<std::string, Boss::StoreFactory> mapping = DefaultStoreMapping();
    return mapping;
}

}  // namespace

// Assigns into the existing map instead of making a new one, so references handed out by
// BEHAVIOUR_STORE_MAPPING stay valid. Iterators into it do not.
PLATFORM_RESET_HOOK(kvo_zeph_Boss) {
    StoreMapping() = DefaultStoreMapping();
}

const std::map<std::string, Boss::StoreFactory>& Boss::BEHAVIOUR_STORE_MAPPING() {
    return StoreMapping();
}

// An id that is already mapped has its factory replaced, built-in bosses included. The entry lasts
// until the reset hook runs.
void Boss::RegisterBehaviourStore(const std::string& bossID, StoreFactory factory) {
    StoreMapping()[bossID] = std::move(factory);
}

// The id must match a key exactly. InitFromPool calls this each time a boss is set up, so with the
// default factories every set-up gets a store of its own.
std::shared_ptr<AbstractBossBehaviourStore> Boss::CreateBehaviourStore(const BossDefinition& definition) {
    auto it = BEHAVIOUR_STORE_MAPPING().find(definition.ID);
    if (it == BEHAVIOUR_STORE_MAPPING().end())
        throw std::invalid_argument("[Boss] - No behaviour store for the boss id '" + definition.ID + "'.");
    return it->second(definition);
}

// ---- Set-up -----------------------------------------------------------------------------------

void Boss::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    // Everything that can refuse the boss is checked before it changes.
    auto* bossSession = dynamic_cast<kvo::zeph::BossSession*>(session.get());
    // The cast gives null for a null session as well as for one of another type, so both end in
    // this throw, along with a boss session that has no definition.
    if (!bossSession || !bossSession->Definition())
        throw std::invalid_argument("[Boss] - The boss needs a boss session with its definition.");
    const BossDefinition& definition = *bossSession->Definition();
    // Held in a local until step 5: if a check below throws, the boss still has the store it had
    // before.
    std::shared_ptr<AbstractBossBehaviourStore> store = CreateBehaviourStore(definition);
    if (!store->HasObstacleMode())
        throw std::invalid_argument("[Boss] - The behaviour store of '" + definition.ID +
                                    "' has no obstacle mode.");
    // A missing entrance or exit is not refused here. It becomes a default-constructed id, and the
    // store's HasEntrance and HasExit decide whether that is acceptable.
    const std::string entranceID = definition.Entrance ? definition.Entrance->ID : std::string();
    const std::string exitID = definition.Exit ? definition.Exit->ID : std::string();
    if (!store->HasEntrance(entranceID))
        throw std::invalid_argument("[Boss] - The behaviour store of '" + definition.ID +
                                    "' has no entrance '" + entranceID + "'.");
    if (!store->HasExit(exitID))
        throw std::invalid_argument("[Boss] - The behaviour store of '" + definition.ID + "' has no exit '" +
                                    exitID + "'.");
    // Slots are keyed by object name, so names must be unique within the boss. For two slots with
    // the same name the second emplace inserts nothing and returns false, which throws while the
    // boss is still unchanged.
    std::map<std::string, platform::Ref<platform::Transform>> slots;
    for (BossWeaponSpawnSlot* slot : object().getAllInChildren<BossWeaponSpawnSlot>(true)) {
        const std::string& name = slot->object().name();
        if (!slots.emplace(name, &slot->transform()).second)
            throw std::invalid_argument("[Boss] - Two weapon spawn slots are named '" + name + "'.");
    }

    // 1. The base.
    AbstractActor::InitFromPool(std::move(session));
    // The session has been moved into the base by now, so later steps read it through
    // BossSession(). The registry may be null: the rig then stays null and the game-session
    // subscription is skipped.
    kvo::zeph::GameDataManager* registry = GameDataManager();

    // 2. Stars and status effect.
    m_StarParticles = object().getInChildren<kvo::zeph::StarParticles>(true);
    m_StatusEffectParticles = object().getInChildren<StatusEffectParticles>(true);
    // The system is told to stop before its object is switched on, so the stars are active but
    // wait for a later play.
    if (kvo::zeph::StarParticles* stars = m_StarParticles.get()) {
        if (platform::render::ParticleSystem* system = stars->ParticleSystem()) system->stop();
        stars->object().setActive(true);
    }
    if (StatusEffectParticles* status = m_StatusEffectParticles.get()) status->object().setActive(true);

    // 3, 4. The session, the body and the face.
    platform::anim::Animator* body = nullptr;
    platform::anim::Animator* face = nullptr;
    // The first animator with each tag wins, in the order the search returns them. Either may stay
    // null, and its initialisation is then skipped.
    for (platform::anim::Animator* animator : object().getAllInChildren<platform::anim::Animator>(true)) {
        if (!body && animator->object().compareTag(BODY_TAG)) body = animator;
        if (!face && animator->object().compareTag(FACE_TAG)) face = animator;
    }
    if (body && AnimationModule()) AnimationModule()->InitAnimator(body);
    m_FaceAnimation = object().getInChildren<BossFaceAnimation>(true);
    if (BossFaceAnimation* faceAnimation = m_FaceAnimation.get(); faceAnimation && face)
        faceAnimation->InitAnimator(face);
    // Comes after InitAnimator, so the face component already has its animator when the first face
    // is set.
    SetFace(Anim::TRIGGER_FACE_NORMAL_FACE);

    // 5. The store.
    m_BehaviourDataStore = std::move(store);

    // 6. Distances and the rig.
    const InitialSetupDefinition* setup = SetupOf(registry);
    // Without a set-up definition the range is 0.
    m_ThresholdProjectileRange = setup ? setup->BossProjectileRange : 0.0f;
    m_BossCollisionRig = registry ? registry->BossCollisionRig : nullptr;
    const Character* character = registry ? registry->Character.get() : nullptr;
    // The character's current position is preferred, then the set-up's starting position, then 0.
    // One spline part is taken off that: a character at 40 with parts 25 long gives 15.
    const float characterZ =
        character ? character->VirtualPositionZ() : (setup ? setup->InitialCharacterVirtualZ : 0.0f);
    m_VirtualZDistanceToCharacter = characterZ - (setup ? setup->SplineVirtualZLengthPerPart : 0.0f);

    // 7. The animation-event relay.
    UnsubscribeRelay();
    // The old relay is unsubscribed before this field is overwritten, while it can still be
    // reached. A pooled boss passes here once per use, and handlers added twice to the same relay
    // would run twice per event.
    m_AnimationEvents = object().getInChildren<BossEventActions>(true);
    if (BossEventActions* relay = m_AnimationEvents.get()) {
        relay->OnBossGetHitStart.add(this, &Boss::HandleOnGetHitStart);
        relay->OnBossGetHitComplete.add(this, &Boss::HandleOnGetHitComplete);
        relay->OnBossGetAngryStart.add(this, &Boss::HandleOnGetAngryStart);
        relay->OnBossGetAngryComplete.add(this, &Boss::HandleOnGetAngryComplete);
        relay->OnBossStopMoving.add(this, &Boss::HandleOnStopMoving);
    }

    // 8. Weapon spawn slots.
    m_WeaponSpawnTransforms = std::move(slots);

    // 9. The daze follows the run's abilities.
    UnsubscribeGameSession();
    if (registry && registry->GameSession) {
        // The bindings are kept in a field so that unsubscribing reaches the object that was
        // subscribed to, even if the registry has moved on to another game session.
        m_GameSessionBindings = registry->GameSession->Bindings();
        if (m_GameSessionBindings)
            m_GameSessionBindings->Subscribe(
                this, &Boss::HandleOnGameSessionPropertyChanged,
                {GameSession::BINDING_ABILITY_ACTIVATED, GameSession::BINDING_ABILITY_ENDED});
    }

    // 10. Benched and asked to enter.
    SetState(BossState::BENCHED);
    // A pooled boss still carries the values of its last use, so the fields from here to step 11
    // are written even where they look like defaults. State and anger go through their setters.
    m_BehaviourState = BossBehaviourState::NONE;
    SetAngerState(BossAngerState::LIGHT);
    m_ShouldEnterPlay = true;
    m_ShouldExitPlay = false;
    m_IsDazed = false;
    m_LastActiveCommand = LastActiveCommand::None;
    // Dropped so that nothing chosen in an earlier run carries over into this one.
    m_ActiveObstacleMode.reset();
    m_PrimaryBossAttacks = nullptr;
    m_SecondaryBossAttacks = nullptr;
    m_MinionOptions.clear();

    // 11. The run's two obstacle modes.
    const kvo::zeph::BossSession& boss = *BossSession();
    // Missing mode data is passed on as an empty list, which SelectObstacleMode turns into
    // WALKERS. The two picks are independent, so both transitions can get the same mode when their
    // lists overlap.
    m_FirstTransitionObstacleMode =
        SelectObstacleMode(boss.FirstObstacleModeData() ? boss.FirstObstacleModeData()->TypeOptions
                                                        : std::vector<ObstacleModeType>{});
    GameDebugUtil::LogMessage("1st OM = " + EnumMemberName(m_FirstTransitionObstacleMode));
    m_SecondTransitionObstacleMode =
        SelectObstacleMode(boss.SecondObstacleModeData() ? boss.SecondObstacleModeData()->TypeOptions
                                                         : std::vector<ObstacleModeType>{});
    GameDebugUtil::LogMessage("2nd OM = " + EnumMemberName(m_SecondTransitionObstacleMode));
}

ObstacleModeType Boss::SelectObstacleMode(const std::vector<ObstacleModeType>& options) {
    // A copy: the content's list is shared by every run.
    std::vector<ObstacleModeType> choices = options;
    // The random pick needs at least one entry. An empty list is logged and becomes {WALKERS}, so
    // the result is then certain.
    if (choices.empty()) {
        platform::log::warning(NO_OBSTACLE_MODE_OPTIONS);
        choices.push_back(ObstacleModeType::WALKERS);
    }
    return velmo::CollectionExtensions::GetAtRandom(choices);
}

// The boss's own subscription, shake, daze and lane move end first, while its state is still in
// place. The base reset comes last.
void Boss::ResetToPool() {
    UnsubscribeGameSession();
    StopCameraShake();
    ExitDazedState();
    DisposeMoveBackToCentreLane();
    AbstractActor::ResetToPool();
}

}  // namespace kvo::zeph
