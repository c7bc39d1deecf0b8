/*
 * Runs a pooled actor by delegation: placement picks one of three behaviours from the definition's
 * id, and updates, hits and state reads then go through that object. Placement checks the
 * template, creates the behaviour, finds the animators, initialises the behaviour and last
 * subscribes to game events, through which game over and daze reach it. Pooling and disposal both
 * drop the behaviour and the subscription. The forwarding methods test for a missing behaviour, so
 * a call outside play does nothing beyond a possible log line, or returns a default.
 */
#include "actors/minion.hpp"

#include <stdexcept>
#include <string_view>

#include "actors/base_minion_behaviour.hpp"
#include "actors/character_face_animation.hpp"
#include "actors/flyer_minion_behaviour.hpp"
#include "actors/jumper_minion_behaviour.hpp"
#include "actors/walker_minion_behaviour.hpp"
#include "effects/status_effect_particles.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "run/constants/ability_type.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/collision_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/minion_session.hpp"
#include "util/game_debug_util.hpp"

namespace kvo::zeph {

// Built once on the first call and then shared, so callers may hold on to the reference. The list
// is kept by hand: a new cue constant in a behaviour does not appear here by itself.
const std::vector<std::string>& Minion::AudioCueKeys() {
    static const std::vector<std::string> keys = {
        BaseMinionBehaviour::IDLE_SFX,       BaseMinionBehaviour::FLYER_IDLE_SFX,
        BaseMinionBehaviour::TAKE_HIT_SFX,   BaseMinionBehaviour::DEATH_SFX,
        BaseMinionBehaviour::KNOCK_AWAY_SFX, BaseMinionBehaviour::ATTACK_SFX,
        JumperMinionBehaviour::WIND_UP_SFX,  JumperMinionBehaviour::JUMP_ATTACK_SFX,
        FlyerMinionBehaviour::WIND_UP_SFX,   FlyerMinionBehaviour::ATTACK_SFX,
    };
    return keys;
}

Minion::Minion() = default;
Minion::~Minion() = default;

// Null when there is no session or when it is of another type. The method hides the class of the
// same name inside Minion, hence the qualified type names here and below.
kvo::zeph::MinionSession* Minion::MinionSession() const {
    return dynamic_cast<kvo::zeph::MinionSession*>(Session().get());
}

// The stray quotes are deliberate, because the callers wrap the result in single quotes. With a
// key K and a visual V the message reads: The template 'K' with 'V' has no ... It copes with a
// missing session or definition, so it can be used while reporting a fault.
std::string Minion::TemplateName() const {
    const kvo::zeph::MinionSession* session = MinionSession();
    const std::string visual =
        session && session->Definition() ? session->Definition()->VisualTemplateID : std::string();
    return visual.empty() ? std::string(GameAssetManager::MINION_KEY)
                          : std::string(GameAssetManager::MINION_KEY) + "' with '" + visual;
}

// ---- Placement -----------------------------------------------------------------------------

void Minion::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    // The session is moved into the base here and the parameter is empty afterwards, so the code
    // below has to read it through MinionSession().
    AbstractActor::InitFromPool(std::move(session));
    auto require = [this](bool present, const char* part) {
        if (!present)
            throw std::invalid_argument("[Minion] - The template '" + TemplateName() + "' has no " + part +
                                        "; every minion template carries it.");
    };
    // InitBehaviour dereferences MinionSession() without a test of its own and relies on this
    // check.
    if (!MinionSession()) throw std::invalid_argument("[Minion] - A minion is placed with a MinionSession.");
    require(Position && Orientation, "Position and Orientation transforms");
    require(CollisionModule() && AnimationModule() && ColorAddModule() && GravityModule() && LaneModule(),
            "full set of minion modules");

    m_StatusEffectParticles = object().getInChildren<kvo::zeph::StatusEffectParticles>(true);
    require(m_StatusEffectParticles.get() != nullptr, "StatusEffectParticles");
    m_StatusEffectParticles->object().setActive(true);

    // Collidable again on the behaviour's first update, never on the frame of placement.
    CollisionModule()->SetIsCollidable(false);

    // Subscribing comes last, so a game event finds an initialised behaviour, and a throw from
    // InitBehaviour leaves no new subscription behind.
    InitBehaviour();
    SubscribeToBindings();
}

// Ids are matched exactly. A missing definition yields an empty id, which matches none of the
// three and ends in the same exception as an unknown one.
void Minion::InitBehaviour() {
    const std::shared_ptr<MinionDefinition> definition = MinionSession()->Definition();
    const std::string id = definition ? definition->ID : std::string();
    if (id == WALKER_ID)
        m_MinionBehaviour = std::make_shared<WalkerMinionBehaviour>(this);
    else if (id == FLYER_ID)
        m_MinionBehaviour = std::make_shared<FlyerMinionBehaviour>(this);
    else if (id == JUMPER_ID)
        m_MinionBehaviour = std::make_shared<JumperMinionBehaviour>(this);
    else
        throw std::invalid_argument("Tried to choose a Minion behaviour based on ID " + id +
                                    " but no code path satisfies!");
    // The animators come before Init, so the behaviour can already use the body animator and the
    // face while it initialises.
    InitAnimators();
    m_MinionBehaviour->Init();
    m_MinionBehaviour->OnMinionDeath.add(this, &Minion::HandleOnMinionDeath);
}

void Minion::InitAnimators() {
    platform::anim::Animator* body = nullptr;
    platform::anim::Animator* face = nullptr;
    // The first animator with each tag wins; further ones with the same tag are ignored.
    for (platform::anim::Animator* animator : object().getAllInChildren<platform::anim::Animator>()) {
        if (!body && animator->object().compareTag(BODY_TAG)) body = animator;
        if (!face && animator->object().compareTag(FACE_TAG)) face = animator;
    }
    m_FaceAnimation = object().getInChildren<CharacterFaceAnimation>(true);
    if (!body || !face || !m_FaceAnimation) {
        // The behaviour already exists at this point, so it is disposed and dropped before the
        // throw; otherwise the minion would go on forwarding to one that was never initialised.
        // The message names the first missing part in the order body, face, face animation.
        m_MinionBehaviour->Dispose();
        m_MinionBehaviour.reset();
        throw std::invalid_argument("[Minion] - The template '" + TemplateName() + "' has no " +
                                    (!body   ? "animator tagged \"Minion_Body\""
                                     : !face ? "animator tagged \"Minion_Face\""
                                             : "CharacterFaceAnimation") +
                                    "; every minion template carries it.");
    }
    AnimationModule()->InitAnimator(body);
    CharacterFaceAnimation* animation = m_FaceAnimation.get();
    animation->InitAnimations(face);
    animation->ChangeFace(NORMAL_FACE);
}

void Minion::SubscribeToBindings() {
    // Drops any earlier subscription first, so a repeated call cannot leave this handler
    // registered twice or tied to a previous game session.
    UnsubscribeFromBindings();
    kvo::zeph::GameDataManager* registry = GameDataManager();
    // Without a running game session the minion is still placed; it just receives no game over or
    // ability events.
    if (!registry || !registry->GameSession) return;
    m_GameSessionBindings = registry->GameSession->Bindings();
    if (m_GameSessionBindings)
        m_GameSessionBindings->Subscribe(
            this, &Minion::HandleGameSessionBinding,
            {GameSession::BINDING_GAME_OVER, GameSession::BINDING_ABILITY_ACTIVATED,
             GameSession::BINDING_ABILITY_ENDED});
}

// Can be called repeatedly: the reset at the end turns the next call into a no-op.
void Minion::UnsubscribeFromBindings() {
    if (m_GameSessionBindings)
        m_GameSessionBindings->OnPropertyChanged.remove(this, &Minion::HandleGameSessionBinding);
    m_GameSessionBindings.reset();
}

// Game over is passed on without looking at the game session. The ability events count only while
// the active ability is a daze, and that holds for the end event too: the definition must still be
// set when it is dispatched for the minion to leave its daze.
void Minion::HandleGameSessionBinding(void*, const velmo::BindingEventArgs& args) {
    BaseMinionBehaviour* behaviour = m_MinionBehaviour.get();
    if (!behaviour) return;
    // Views compare the lengths first: most dispatches are for other properties.
    const std::string_view property = args.PropertyName;
    if (property == GameSession::BINDING_GAME_OVER) {
        behaviour->HandleOnGameOver();
        return;
    }
    kvo::zeph::GameDataManager* registry = GameDataManager();
    const GameSession* game = registry ? registry->GameSession.get() : nullptr;
    if (!game || !game->ActiveAbilityDefinition() ||
        game->ActiveAbilityDefinition()->Type != AbilityType::DAZE)
        return;
    if (property == GameSession::BINDING_ABILITY_ACTIVATED)
        behaviour->EnterDazedState();
    else if (property == GameSession::BINDING_ABILITY_ENDED)
        behaviour->ExitDazedState();
}

// Removes itself first, so one behaviour's death is passed on once. Listeners can still hear
// OnMinionDeath again when the minion leaves play, because DisposeBehaviour raises it as well.
void Minion::HandleOnMinionDeath() {
    if (m_MinionBehaviour) m_MinionBehaviour->OnMinionDeath.remove(this, &Minion::HandleOnMinionDeath);
    OnMinionDeath.raise(this);
}

// ---- Per frame -----------------------------------------------------------------------------

void Minion::UpdateSelf(float deltaTime) {
    // The behaviour goes first, so the base update of the same frame already works with what it
    // has changed.
    if (m_MinionBehaviour) m_MinionBehaviour->Update(deltaTime);
    AbstractActor::UpdateSelf(deltaTime);
}

// ---- Behaviour reads -----------------------------------------------------------------------

Minion* Minion::MatchSpeedToMinion() const {
    return m_MinionBehaviour ? m_MinionBehaviour->MatchSpeedToMinion() : nullptr;
}

void Minion::SetMatchSpeedToMinion(Minion* leader) {
    if (m_MinionBehaviour) m_MinionBehaviour->SetMatchSpeedToMinion(leader);
}

std::vector<PooledActorRef<Minion>>& Minion::MinionsMatchingMySpeed() {
    if (m_MinionBehaviour) return m_MinionBehaviour->MinionsMatchingMySpeed();
    // Callers get a mutable reference and may have added entries to the fallback list, so it is
    // emptied before it is handed out again.
    m_NoFollowers.clear();
    return m_NoFollowers;
}

kvo::zeph::MinionMoveState Minion::MinionMoveState() const {
    return m_MinionBehaviour ? m_MinionBehaviour->MinionMoveState() : kvo::zeph::MinionMoveState::NORMAL;
}

// False without a behaviour, so a minion that has gone back to the pool does not read as dead.
bool Minion::IsMinionDead() const {
    return m_MinionBehaviour && m_MinionBehaviour->MinionMoveState() == kvo::zeph::MinionMoveState::DEATH;
}

bool Minion::WasKilledByPlayer() const {
    return m_MinionBehaviour && m_MinionBehaviour->WasKilledByPlayer();
}

// ---- Hits ----------------------------------------------------------------------------------

void Minion::LogHit(const char* label) const {
    const kvo::zeph::MinionSession* session = MinionSession();
    const std::string id = session && session->Definition() ? session->Definition()->ID : std::string();
    // The opening bracket is added here and the closing one starts the caller's label:
    // "minion_flyer" with ") Bomb" logs "(minion_flyer) Bomb". New labels need that leading
    // bracket.
    GameDebugUtil::LogMinionHit("(" + id + label);
}

void Minion::TakeHitFromBoss(Boss* boss) {
    LogHit(") Boss Collision Rig");
    if (m_MinionBehaviour) m_MinionBehaviour->TakeHitFromBoss(boss);
}

// Hits from dangers, projectiles and obstacles are forwarded without a log entry, unlike the other
// hits.
void Minion::TakeHitFromDanger(Danger* danger) {
    if (m_MinionBehaviour) m_MinionBehaviour->TakeHitFromDanger(danger);
}

void Minion::TakeHitFromProjectile(Projectile* projectile) {
    if (m_MinionBehaviour) m_MinionBehaviour->TakeHitFromProjectile(projectile);
}

void Minion::TakeHitFromObstacle(Obstacle* obstacle) {
    if (m_MinionBehaviour) m_MinionBehaviour->TakeHitFromObstacle(obstacle);
}

void Minion::TakeHitFromCharacterStomp(Character* character) {
    LogHit(") Stomp");
    if (m_MinionBehaviour) m_MinionBehaviour->TakeHitFromCharacterStomp(character);
}

void Minion::TakeHitFromCharacterJump(Character* character) {
    LogHit(") Player Jump");
    if (m_MinionBehaviour) m_MinionBehaviour->TakeHitFromCharacterJump(character);
}

void Minion::TakeHitFromCharacterWeapon(Weapon* weapon) {
    LogHit(") Weapon");
    if (m_MinionBehaviour) m_MinionBehaviour->TakeHitFromCharacterWeapon(weapon);
}

void Minion::TakeHitFromBomb(Bomb* bomb) {
    LogHit(") Bomb");
    if (m_MinionBehaviour) m_MinionBehaviour->TakeHitFromBomb(bomb);
}

void Minion::TakeHitFromBombSplash(int32_t damage) {
    LogHit(") Bomb splash");
    if (m_MinionBehaviour) m_MinionBehaviour->TakeHitFromBombSplash(damage);
}

void Minion::TakeHitFromJumperMinion() {
    LogHit(") Jumper");
    if (m_MinionBehaviour) m_MinionBehaviour->TakeHitFromJumperMinion();
}

void Minion::ReactToCharacterTakeHitFromMinion() {
    if (m_MinionBehaviour) m_MinionBehaviour->ReactToCharacterTakeHitFromMinion();
}

void Minion::DeathByBoss(Boss* boss) {
    if (m_MinionBehaviour) m_MinionBehaviour->HandleDeathByBoss(boss);
}

void Minion::MoveAroundDeadMinion(Minion* deadMinion) {
    if (m_MinionBehaviour) m_MinionBehaviour->MoveAroundDeadMinion(deadMinion);
}

// ---- Leaving play --------------------------------------------------------------------------

void Minion::DisposeBehaviour() {
    // Moving the pointer out empties the member before Dispose runs, so a call that comes back to
    // this minion meanwhile finds no behaviour. The local copy keeps the object alive until the
    // block ends.
    if (std::shared_ptr<BaseMinionBehaviour> behaviour = std::move(m_MinionBehaviour)) {
        behaviour->OnMinionDeath.remove(this, &Minion::HandleOnMinionDeath);
        behaviour->Dispose();
    }
    // Its listeners learn that it left play, also when it never died.
    if (Session()) OnMinionDeath.raise(this);
}

void Minion::ResetToPool() {
    // A minion leaving play dazed would hand its daze badge on with the pooled visual.
    if (kvo::zeph::StatusEffectParticles* particles = m_StatusEffectParticles.get()) particles->Stop();
    // Both references were looked up in the current visual; the next placement searches for them
    // again.
    m_StatusEffectParticles.reset();
    m_FaceAnimation.reset();
    AbstractActor::ResetToPool();
    DisposeBehaviour();
    // A game event arriving before this line does no harm, as the handler returns when the
    // behaviour is gone.
    UnsubscribeFromBindings();
    if (kvo::zeph::AnimationModule* animation = AnimationModule()) animation->ResetAnimationSpeed();
    // Position, rotation, scale and animation speed go back to neutral, so the next minion placed
    // with this pooled object does not start with leftovers. The transforms are tested for null
    // first, since a template that failed placement may lack them.
    if (platform::Transform* position = Position.get()) position->setLocalPosition(platform::Vec3(0.0f));
    if (platform::Transform* orientation = Orientation.get())
        orientation->setLocalRotation(platform::identityQuat());
    if (platform::Transform* visual = Visual.get()) visual->setLocalScale(platform::Vec3(1.0f));
    m_OnHandleCharacterKilledComplete.clear();
}

void Minion::DisposeSelf() {
    // Here the subscription goes first, so no game event reaches the behaviour during its
    // disposal. The base comes last, because DisposeBehaviour still asks for the session to decide
    // whether to notify the death listeners.
    UnsubscribeFromBindings();
    DisposeBehaviour();
    m_OnHandleCharacterKilledComplete.clear();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
