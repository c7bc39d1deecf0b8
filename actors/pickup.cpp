/*
 * Carries a pickup from one stay in the pool to the next: it bobs and spins until it is collected,
 * knocked away or culled at the game over. UpdateSelf turns it each frame and, once the magnet has
 * caught it, starts the routine that pulls it to the character. The volume's hull covers just the
 * bob and the spin, so the magnet, Collect and KnockAway clear it before Position leaves that
 * path. Collect and KnockAway both turn collisions off and cull when their sequence completes, and
 * ResetToPool undoes what they changed.
 */
#include "actors/pickup.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "actors/abstract_actor_frame.hpp"
#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "actors/run_host.hpp"
#include "effects/poof_effect.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/math/math_util.hpp"
#include "platform/math/rotation.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "player/data/user_data.hpp"
#include "player/player_host.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/pickup_definition.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/modules/component_kinds.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/pickup_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {

using platform::Vec3;
using platform::tween::Ease;

constexpr float BOB_TIME = 0.5f;
// The random delay keeps pickups spawned together from bobbing in step.
constexpr float BOB_MIN_DELAY = 0.01f;
constexpr float BOB_MAX_DELAY = 0.2f;
constexpr float ORIENTATION_TILT = 30.0f;
constexpr float MAGNET_TARGET_HEIGHT = 0.5f;
// A ground direction shorter than this is treated as none, which avoids dividing by a length near
// zero.
constexpr float KNOCK_AWAY_MIN_DIRECTION = 0.00001f;
// Room in the volume's hull for the rounding of the bob and of the levels' composition.
constexpr float HULL_ROOM = 1e-3f;

constexpr float VUZEZ_EDIR_RISE_HEIGHT = 1.75f;
constexpr float VUZEZ_EDIR_RISE_TIME = 0.15f;
constexpr float VUZEZ_EDIR_DROP_HEIGHT = 0.2f;
constexpr float VUZEZ_EDIR_DROP_TIME = 0.25f;
constexpr float ITEM_GROW_SCALE = 1.5f;
constexpr float ITEM_GROW_TIME = 0.075f;
constexpr float ITEM_SHRINK_TIME = 0.15f;

constexpr const char* POOF_EFFECT_ID = "effect_poof";
constexpr const char* KNOCK_AWAY_SFX = "PickUpKnockAway.asset";
constexpr const char* WEAPON_SFX = "PickUpWeapon.asset";
constexpr const char* SPECIAL_SFX = "PickUpSpecial.asset";

constexpr const char* VUZEZ_EDIR_SFX = "PickUpVuzezEdir.asset";
constexpr const char* VUZEZ_EDIR_X2_SFX = "PickUpVuzezEdirX2.asset";
constexpr const char* VUZEZ_EDIR_X4_SFX = "PickUpVuzezEdirX4.asset";
constexpr const char* VUZEZ_EDIR_X6_SFX = "PickUpVuzezEdirX6.asset";

// The collect cue of a quantity, as a string made once (not a heap string at every collect); null
// for a quantity without one.
const std::string* VuzezEdirSFX(int32_t quantity) {
    static const std::string keys[] = {VUZEZ_EDIR_SFX, VUZEZ_EDIR_X2_SFX, VUZEZ_EDIR_X4_SFX,
                                       VUZEZ_EDIR_X6_SFX};
    switch (quantity) {
        case 1:
            return &keys[0];
        case 2:
            return &keys[1];
        case 4:
            return &keys[2];
        case 6:
            return &keys[3];
        default:
            return nullptr;
    }
}

GameSession* SessionOf(kvo::zeph::GameDataManager* registry) {
    return registry ? registry->GameSession.get() : nullptr;
}

// The session has one active ability definition, so the FORTUNE and MAGNET tests cannot both hold
// at the same moment. No session or no active ability gives false.
bool IsAbilityActive(GameSession* game, AbilityType type) {
    return game && game->ActiveAbilityDefinition() && game->ActiveAbilityDefinition()->Type == type;
}

const std::string& ItemCueKey(bool weapon) {
    static const std::string weaponKey(WEAPON_SFX), specialKey(SPECIAL_SFX);
    return weapon ? weaponKey : specialKey;
}

void PlaySFX(const std::string& cue, float volume) {
    if (RunHost* host = RunHost::Current()) host->PlayAudioCueOneShot(cue, AudioGroup::SFX, volume);
}

}  // namespace

Pickup::~Pickup() = default;

const std::vector<std::string>& Pickup::AudioCueKeys() {
    static const std::vector<std::string> keys = {VUZEZ_EDIR_SFX,    VUZEZ_EDIR_X2_SFX, VUZEZ_EDIR_X4_SFX,
                                                  VUZEZ_EDIR_X6_SFX, WEAPON_SFX,        SPECIAL_SFX,
                                                  KNOCK_AWAY_SFX};
    return keys;
}

bool Pickup::IsVuzezEdir() const {
    // Without a session or a definition the answer is false, which also turns the gold and magnet
    // methods into no-ops.
    const auto definition = m_PickupSession ? m_PickupSession->Definition() : nullptr;
    return definition && definition->Type == PickupType::VUZEZ_EDIR;
}

// ---- Pool -------------------------------------------------------------------------------------

void Pickup::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(session);
    // A session of another kind leaves m_PickupSession null, and Collect then throws.
    m_PickupSession = std::dynamic_pointer_cast<kvo::zeph::PickupSession>(std::move(session));

    GameSession* game = SessionOf(GameDataManager());
    const InitialSetupDefinition* setup =
        game && game->Definition ? game->Definition->InitialSetup.get() : nullptr;
    const float height = setup ? setup->PickupHeight : 0.0f;
    if (Position) Position->setLocalPosition(Vec3(0.0f, height, 0.0f));
    if (Orientation) Orientation->setLocalRotation(platform::euler(ORIENTATION_TILT, 0.0f, 0.0f));

    if (Position) {
        const float bobHeight = setup ? setup->PickupBobHeight : 0.0f;
        // The target is absolute, so the yoyo swings between height and height + bobHeight: 0.5 s
        // each way, 1 s for a full bob. INT_MAX loops outlast any run.
        m_BounceTween = platform::tween::localMoveY(Position.get(), height + bobHeight, BOB_TIME);
        m_BounceTween.ease(Ease::InOutSine)
            .loops(INT_MAX, platform::tween::LoopType::Yoyo)
            .delay(platform::random().range(BOB_MIN_DELAY, BOB_MAX_DELAY))
            .target(this);
        DeltaTimeManager::RegisterTweener(m_BounceTween);
        SetVolumeHull(height, bobHeight);
    }

    Subscribe();

    // An ability activated before this pickup left the pool will not be announced again, so its
    // effect is applied here.
    if (IsVuzezEdir()) {
        if (IsAbilityActive(game, AbilityType::FORTUNE)) SetGoldMaterial();
        if (IsAbilityActive(game, AbilityType::MAGNET)) HandleMagnetActivated();
    }
}

void Pickup::ResetToPool() {
    ClearVolumeHull();
    // The renderers to give back their material hang under the visual, which the base detaches.
    if (m_OriginalMaterial) ResetGoldMaterial();
    AbstractActor::ResetToPool();
    // Undoes what the last use left behind: Collect and KnockAway move Position, an item's Visual
    // ends at scale 0, and both turn collisions off.
    if (Position) Position->setLocalPosition(Vec3(0.0f));
    if (Orientation) Orientation->setLocalRotation(platform::identityQuat());
    if (Visual) Visual->setLocalScale(Vec3(1.0f));
    m_HasBeenKnockedAway = false;
    if (kvo::zeph::CollisionModule* collision = CollisionModule()) collision->SetIsCollidable(true);
    UnsubscribeBindings();
    // The timer lives on beyond this use, and a subscription left on it would keep testing a
    // pooled pickup against the character.
    UnsubscribeClock();
    m_IsMagnetizingToCharacter = false;
    // This is the speed smoothDamp carries from frame to frame; left over, it would give the next
    // pull a push of its own.
    m_MagnetizeVelocity = Vec3(0.0f);
    m_MagnetizeStrength = 0.0f;
    DisposeTweens();
}

void Pickup::DisposeSelf() {
    // Disposal lets go of everything outside that still points at the pickup, before the base
    // goes. Pose and material are not restored, unlike in ResetToPool.
    ClearVolumeHull();
    UnsubscribeBindings();
    UnsubscribeClock();
    DisposeTweens();
    AbstractActor::DisposeSelf();
}

void Pickup::DisposeTweens() {
    DeltaTimeManager::DisposeTweener(m_BounceTween);
    DeltaTimeManager::DisposeSequence(m_CollectSequence);
    DeltaTimeManager::DisposeSequence(m_KnockAwaySequence);
    // Empty handles let this be called again, from the pool and then from disposal, without
    // touching a tween twice.
    m_BounceTween = {};
    m_CollectSequence = {};
    m_KnockAwaySequence = {};
}

// ---- Volume hull ------------------------------------------------------------------------------

void Pickup::SetVolumeHull(float height, float bobHeight) {
    ClearVolumeHull();
    // The centre below is worked out from Position's own local transform, which gives coordinates
    // of this actor only when Position is its direct child.
    if (!Position || !Orientation || Position->parent() != &transform()) return;
    platform::physics::Collider* volume = ComponentKinds::FirstColliderInChildren(Orientation->object());
    if (!volume) return;
    // The spin turns Orientation about its origin, which leaves the volume's reach from it; the bob
    // moves that origin along Position's local y between height and height + bobHeight. A visual
    // scaled down about its origin stays within it too.
    const Vec3 at = Position->localPosition();
    const Vec3 scale = Position->localScale();
    // The middle of the bob, plus Orientation's offset carried through Position's scale and
    // rotation.
    const Vec3 center = Vec3(at.x, height + 0.5f * bobHeight, at.z) +
                        Position->localRotation() * (scale * Orientation->localPosition());
    // The largest axis scale bounds the reach in every direction, however the volume is turned.
    // With height 1, bobHeight 0.4, unit scale, no offset and a reach of 0.5, the centre is at y
    // 1.2 and the reach is 0.5 + 0.2 = 0.7, or about 0.702 with the room added.
    const float largest = std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
    const float reach = largest * volume->reachAbout(*Orientation) + 0.5f * std::fabs(bobHeight);
    // Given relative to this actor's transform, so the hull travels along with the pickup.
    volume->setCoarseHull(transform(), center, reach * (1.0f + HULL_ROOM) + HULL_ROOM);
    // Remembered so that ClearVolumeHull addresses the very collider that got the hull, without
    // searching for it again.
    m_HulledVolume = volume;
}

void Pickup::ClearVolumeHull() {
    // Does nothing without a hull, so every method that moves the pickup off its path can call it
    // first without asking.
    if (platform::physics::Collider* volume = m_HulledVolume.get()) volume->clearCoarseHull();
    m_HulledVolume.reset();
}

// ---- Bindings ---------------------------------------------------------------------------------

void Pickup::Subscribe() {
    // Removing first keeps a repeated call from registering the handler twice.
    UnsubscribeBindings();
    GameSession* game = SessionOf(GameDataManager());
    if (!game) return;
    m_Bindings = game->Bindings();
    if (m_Bindings)
        m_Bindings->Subscribe(this, &Pickup::HandleBinding,
                              {GameSession::BINDING_GAME_OVER, GameSession::BINDING_ABILITY_ACTIVATED,
                               GameSession::BINDING_ABILITY_ENDED});
}

void Pickup::UnsubscribeBindings() {
    if (m_Bindings) m_Bindings->OnPropertyChanged.remove(this, &Pickup::HandleBinding);
    m_Bindings.reset();
}

void Pickup::HandleBinding(void* sender, const velmo::BindingEventArgs& args) {
    (void)sender;
    // The session announces its progress every frame: the names are compared length first, so
    // the ones a pickup ignores cost no character comparison.
    static constexpr std::string_view GAME_OVER = GameSession::BINDING_GAME_OVER;
    static constexpr std::string_view ABILITY_ACTIVATED = GameSession::BINDING_ABILITY_ACTIVATED;
    static constexpr std::string_view ABILITY_ENDED = GameSession::BINDING_ABILITY_ENDED;
    const std::string_view name = args.PropertyName;
    if (name == GAME_OVER) {
        HandleGameOver();
    } else if (name == ABILITY_ACTIVATED) {
        // The announcement is used only as a signal; which ability it concerns is asked of the
        // session.
        GameSession* game = SessionOf(GameDataManager());
        if (IsAbilityActive(game, AbilityType::FORTUNE)) SetGoldMaterial();
        if (IsAbilityActive(game, AbilityType::MAGNET)) HandleMagnetActivated();
    } else if (name == ABILITY_ENDED) {
        // These tests pass only while the session still reports the ended ability as active, so it
        // must announce the end before it clears or replaces that definition.
        GameSession* game = SessionOf(GameDataManager());
        if (IsAbilityActive(game, AbilityType::FORTUNE)) ResetGoldMaterial();
        if (IsAbilityActive(game, AbilityType::MAGNET)) HandleMagnetEnded();
    }
}

void Pickup::HandleGameOver() {
    GameSession* game = SessionOf(GameDataManager());
    kvo::zeph::GameAssetManager* pools = GameAssetManager();
    // The poof takes over the pickup's place and speed, so it moves on as the pickup did. Position
    // and size are set before the effect is handed over. Without a run or pools the pickup is
    // simply culled.
    if (game && game->Definition && pools) {
        auto session =
            std::make_shared<EffectSession>(game->Definition->GetEffectDefinitionByID(POOF_EFFECT_ID));
        session->Speed = Session() ? Session()->Speed : 0.0f;
        if (Effect* effect = pools->GetEffect(std::move(session))) {
            effect->SetVirtualPosition(VirtualPosition());
            if (auto* poof = dynamic_cast<PoofEffect*>(effect->EffectComponent()))
                poof->Size = PoofSize::SMALL;
            OnShouldAddActor.raise(effect);
        }
    }
    // Comes last because the effect above still reads the pickup's session and position.
    Cull();
}

// ---- Gold -------------------------------------------------------------------------------------

std::vector<platform::render::MeshRenderer*> Pickup::VuzezEdirRenderers() const {
    std::vector<platform::render::MeshRenderer*> renderers;
    for (platform::render::MeshRenderer* renderer :
         sceneObject().getAllInChildren<platform::render::MeshRenderer>(true)) {
        // Chosen by name, so other meshes under the pickup keep their own materials.
        if (renderer->name() == VUZEZ_EDIR_MESH_RENDERER_NAME) renderers.push_back(renderer);
    }
    return renderers;
}

void Pickup::SetGoldMaterial() {
    if (!IsVuzezEdir()) return;
    GameSession* game = SessionOf(GameDataManager());
    const std::shared_ptr<platform::render::Material> gold = game ? game->GoldVuzezEdirMaterial() : nullptr;
    const std::vector<platform::render::MeshRenderer*> renderers = VuzezEdirRenderers();
    // Without the run's gold material (not loaded) the stack keeps its own.
    if (!gold || renderers.empty()) return;
    // A second activation keeps the material remembered by the first.
    if (!m_OriginalMaterial) m_OriginalMaterial = renderers.front()->sharedMaterial();
    // One material is remembered for the whole stack, taken from the first renderer; this relies
    // on the stack's meshes sharing the same one.
    for (platform::render::MeshRenderer* renderer : renderers) renderer->setSharedMaterial(gold);
}

void Pickup::ResetGoldMaterial() {
    if (!IsVuzezEdir() || !m_OriginalMaterial) return;
    for (platform::render::MeshRenderer* renderer : VuzezEdirRenderers())
        renderer->setSharedMaterial(m_OriginalMaterial);
    // An empty pointer means the stack is not gold. It lets the next activation remember the
    // material afresh and makes ResetToPool skip this step.
    m_OriginalMaterial.reset();
}

// ---- Magnet -----------------------------------------------------------------------------------

void Pickup::HandleMagnetActivated() {
    if (!IsVuzezEdir()) return;
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    if (!timer) return;
    // Removing before adding leaves exactly one subscription, however often the magnet is
    // announced.
    timer->OnDeltaTime.remove(this, &Pickup::CheckIfWithinMagnetRange);
    timer->OnDeltaTime.add(this, &Pickup::CheckIfWithinMagnetRange);
    m_IsWaitingForMagnetRange = true;
}

void Pickup::HandleMagnetEnded() {
    // Ends only the waiting for range. A pickup the magnet has already caught keeps flying to the
    // character.
    if (!IsVuzezEdir()) return;
    UnsubscribeClock();
}

void Pickup::UnsubscribeClock() {
    // The flag records whether the timer holds this handler, so most calls need not look for the
    // timer at all.
    if (!m_IsWaitingForMagnetRange) return;
    m_IsWaitingForMagnetRange = false;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &Pickup::CheckIfWithinMagnetRange);
}

void Pickup::CheckIfWithinMagnetRange(float deltaTime) {
    (void)deltaTime;
    kvo::zeph::GameDataManager* registry = GameDataManager();
    GameSession* game = SessionOf(registry);
    Character* character = registry ? registry->Character.get() : nullptr;
    // Leaves the subscription in place, so the test is simply made again at the next tick.
    if (!character || !game || !game->Definition || !game->Definition->InitialSetup) return;
    // Counts ahead and behind alike, and the limit itself is outside: with a range of 10, a gap of
    // 9.9 is caught and a gap of 10 is not.
    if (std::fabs(VirtualPositionZ() - character->VirtualPositionZ()) >=
        game->Definition->InitialSetup->MagnetZRange)
        return;
    // The pull moves Position off the bob's path, where the hull would no longer enclose the
    // volume.
    ClearVolumeHull();
    m_IsMagnetizingToCharacter = true;
    m_MagnetizeStrength = START_MAGNETIZE_SMOOTHTIME;
    // The bob has to stop here, or it and the pull would both write Position's height.
    DeltaTimeManager::DisposeTweener(m_BounceTween);
    m_BounceTween = {};
    // The catch happens once; from now on UpdateSelf drives the pull.
    UnsubscribeClock();
}

platform::Routine Pickup::LateUpdateRoutine(float deltaTime) {
    // Waiting for the end of the frame means the character's position is read after this frame's
    // updates have moved it.
    co_await platform::wait::endOfFrame();
    // Tested after the wait, because the pickup may have gone back to the pool in between, which
    // clears the flag.
    if (!m_IsMagnetizingToCharacter || !Position) co_return;
    kvo::zeph::GameDataManager* registry = GameDataManager();
    Character* character = registry ? registry->Character.get() : nullptr;
    if (!character || !character->Position) co_return;
    // World space, half a unit above the character's Position, so the pickup does not fly to its
    // origin.
    const Vec3 target = character->Position->position() + Vec3(0.0f, MAGNET_TARGET_HEIGHT, 0.0f);
    Position->setPosition(platform::smoothDamp(Position->position(), target, m_MagnetizeVelocity,
                                               m_MagnetizeStrength, deltaTime));
    // The smoothing time falls in a straight line from its start value to 0 over
    // MAX_MAGNETIZE_TIME seconds, and is half of it at half that time. The shorter it gets, the
    // tighter the pickup follows, so a character moving away is still caught. The max keeps a long
    // frame from making it negative.
    m_MagnetizeStrength =
        std::max(0.0f, m_MagnetizeStrength - deltaTime * START_MAGNETIZE_SMOOTHTIME / MAX_MAGNETIZE_TIME);
}

// ---- Per frame --------------------------------------------------------------------------------

void Pickup::UpdateSelf(float deltaTime) {
    UpdateFrame(deltaTime);
    if (!Orientation) return;
    // One spin site for both turns, so the inline spin is kept once.
    const bool knockedAway = m_HasBeenKnockedAway;
    // A knocked-away pickup tumbles about the axis KnockAway worked out; otherwise it turns about
    // its upright axis.
    if (knockedAway)
        m_SpinStep.Spin(*Orientation, KNOCK_AWAY_DEGREES_PER_SECOND * deltaTime, m_KnockAwayRotateAxis);
    else
        m_SpinStep.Spin(*Orientation, ROT_DEG_PER_SEC * deltaTime, Vec3(0.0f, 1.0f, 0.0f));
    // Each routine makes a single step and ends, so a new one is started every frame. The
    // knock-away check keeps the pull from fighting the flight's tweens over Position.
    if (!knockedAway && m_IsMagnetizingToCharacter)
        platform::startRoutine(*this, LateUpdateRoutine(deltaTime));
}

// ---- Collect ----------------------------------------------------------------------------------

int32_t Pickup::VuzezEdirCredit(int32_t quantity, bool isFortuneActive, bool ownsDoubleUpgrade) {
    // The doublings multiply: a quantity of 4 gives 8 with one of them and 16 with both.
    int32_t credit = quantity;
    if (isFortuneActive) credit *= 2;
    if (ownsDoubleUpgrade) credit *= 2;
    return credit;
}

void Pickup::Collect() {
    ClearVolumeHull();
    const std::shared_ptr<PickupDefinition> definition =
        m_PickupSession ? m_PickupSession->Definition() : nullptr;
    if (!definition)
        throw std::logic_error("[Pickup] - A pickup without its definition cannot be collected.");
    // The type and quantity checks come before any sound, credit or tween, so a pickup rejected
    // here has credited nothing.
    switch (definition->Type) {
        case PickupType::VUZEZ_EDIR:
        case PickupType::WEAPON:
        case PickupType::HEALTH:
        case PickupType::ENERGY:
        case PickupType::WEAPON_UNLOCK:
            break;
        default:
            throw std::logic_error("Unknown pickup type collided with character: " +
                                   EnumMemberName(definition->Type));
    }
    const int32_t quantity = m_PickupSession->Quantity;
    // Null for a quantity other than 1, 2, 4 or 6. That matters only for VUZEZ_EDIR, where 3, for
    // example, throws; the other types play an item cue instead.
    const std::string* vuzezEdirSFX = VuzezEdirSFX(quantity);
    if (definition->Type == PickupType::VUZEZ_EDIR && !vuzezEdirSFX)
        throw std::invalid_argument("Failed to find sound effect for vuzez edir pickup quantity: " +
                                    std::to_string(quantity));

    m_CollectSequence = platform::tween::sequence();
    m_CollectSequence.target(this);
    if (definition->Type == PickupType::VUZEZ_EDIR) {
        PlaySFX(*vuzezEdirSFX, 1.0f);
        CreditCollection(*definition);
        if (kvo::zeph::ColorAddModule* colorAdd = ColorAddModule())
            colorAdd->PulseColor(platform::Color(1.0f, 1.0f, 1.0f, 1.0f), BLINK_TIME);
        if (Position) {
            // Heights are absolute: up to 1.75 in 0.15 s, then down to 0.2 in 0.25 s, so the cull
            // follows 0.4 s after the collect.
            m_CollectSequence.append(
                platform::tween::localMoveY(Position.get(), VUZEZ_EDIR_RISE_HEIGHT, VUZEZ_EDIR_RISE_TIME)
                    .ease(Ease::OutQuad));
            m_CollectSequence.append(
                platform::tween::localMoveY(Position.get(), VUZEZ_EDIR_DROP_HEIGHT, VUZEZ_EDIR_DROP_TIME)
                    .ease(Ease::InQuad));
        }
    } else {
        PlaySFX(ItemCueKey(definition->Type == PickupType::WEAPON), 1.0f);
        if (Visual) {
            // Swells to 1.5 in 0.075 s and vanishes in another 0.15 s, so the cull follows after
            // 0.225 s. ResetToPool sets the scale back to 1.
            m_CollectSequence.append(
                platform::tween::localScale(Visual.get(), ITEM_GROW_SCALE, ITEM_GROW_TIME)
                    .ease(Ease::OutQuad));
            m_CollectSequence.append(
                platform::tween::localScale(Visual.get(), 0.0f, ITEM_SHRINK_TIME).ease(Ease::InQuad));
        }
        CreditCollection(*definition);
    }
    // The credit has already been given, so a sequence cut short by the pool loses only the rest
    // of the animation. DisposeTweens must run before the pickup goes away, as the callback holds
    // a bare this.
    m_CollectSequence.onComplete([this] { Cull(); });
    DeltaTimeManager::RegisterSequence(m_CollectSequence);
    // Without this the pickup could be collected again while its sequence is still playing.
    if (kvo::zeph::CollisionModule* collision = CollisionModule()) collision->SetIsCollidable(false);
}

void Pickup::CreditCollection(const PickupDefinition& definition) {
    // Run, character and player are looked up and checked separately, so a missing one skips only
    // its own share of the credit.
    kvo::zeph::GameDataManager* registry = GameDataManager();
    GameSession* game = SessionOf(registry);
    Character* character = registry ? registry->Character.get() : nullptr;
    PlayerHost* player = PlayerHost::Current();
    const std::shared_ptr<UserData> user = player ? player->UserData() : nullptr;
    // Dereferences the run and its definition without a check, so call it only where both have
    // been tested.
    const auto newWeapon = [&] {
        return std::make_shared<WeaponSession>(
            game->Definition->GetWeaponDefinitionByID(definition.WeaponID));
    };
    switch (definition.Type) {
        case PickupType::VUZEZ_EDIR:
            // A missing user counts as not owning the upgrade, and the run is still credited.
            if (game)
                game->SetVuzezEdirFromPickups(game->VuzezEdirFromPickups() +
                                              VuzezEdirCredit(m_PickupSession->Quantity,
                                                              IsAbilityActive(game, AbilityType::FORTUNE),
                                                              user && user->DoesOwnDoubleVuzezEdirUpgrade()));
            break;
        case PickupType::WEAPON:
            if (character && game && game->Definition) character->PickupWeapon(newWeapon());
            break;
        case PickupType::HEALTH:
            if (character) character->PickupHealth();
            break;
        case PickupType::ENERGY:
            // Energy is booked twice: on the user's data and, one at a time whatever the quantity,
            // on the run's own count.
            if (user) user->OnEnergyPickup();
            if (game) game->SetEnergyFromPickups(game->EnergyFromPickups() + 1);
            break;
        case PickupType::WEAPON_UNLOCK:
            // One WeaponID serves three purposes: the skin given to the user, the unlock recorded
            // on the run, and the weapon the character takes up at once.
            if (user) {
                user->OnCollectablePickup();
                user->GiveWeaponSkin(definition.WeaponID);
            }
            if (game) game->CollectableUnlockedFromPickups = definition.WeaponID;
            if (character && game && game->Definition) character->PickupWeapon(newWeapon());
            break;
    }
}

// ---- Knock away -------------------------------------------------------------------------------

float Pickup::KnockAwayVolume(float cameraDistance) {
    // Full volume up to the minimum distance, then falling in a straight line: halfway to the
    // maximum distance 0.5 is taken off, and from there on a full 1. The clamp keeps the loss
    // between those ends.
    return MAX_SFX_VOLUME -
           std::clamp((cameraDistance - MIN_DISTANCE_FOR_SFX) / (MAX_DISTANCE_FOR_SFX - MIN_DISTANCE_FOR_SFX),
                      0.0f, 1.0f);
}

float Pickup::KnockAwayRollAngle(float virtualX, float randomOffset) {
    // The pickup flies off to the side it is on, shifted by the random offset, and never straight
    // up. If the minimum were 20, an angle of 5 would become 20, 0 would become -20, and -30 would
    // stay as it is.
    const float angle = virtualX * KNOCK_AWAY_ROLL_PER_UNIT + randomOffset;
    return angle > 0.0f ? std::max(angle, KNOCK_AWAY_FLY_MIN_ANGLE)
                        : std::min(angle, -KNOCK_AWAY_FLY_MIN_ANGLE);
}

void Pickup::KnockAway(AbstractActor* knockingActor) {
    ClearVolumeHull();
    // Drops the timer subscription, so the magnet cannot catch the pickup in mid-flight.
    HandleMagnetEnded();
    // Switches UpdateSelf to the tumbling spin and shuts out a pull that is already under way.
    m_HasBeenKnockedAway = true;
    // The flight moves Position's height with relative tweens, which a running bob would
    // overwrite.
    DeltaTimeManager::DisposeTweener(m_BounceTween);
    m_BounceTween = {};

    const Vec3 here = Position ? Position->position() : transform().position();
    Vec3 direction = knockingActor ? here - knockingActor->transform().position() : Vec3(0.0f);
    // Only the direction along the ground counts; a height difference between the two actors must
    // not tilt the tumble axis.
    direction.y = 0.0f;
    const float length = platform::magnitude(direction);
    direction = length > KNOCK_AWAY_MIN_DIRECTION ? direction / length : Vec3(0.0f);
    // The ground direction turned by 90°, so the pickup tumbles along the way it was pushed: a
    // push along (0, 0, 1) gives the axis (1, 0, 0). Without a direction the axis is zero too.
    m_KnockAwayRotateAxis = Vec3(direction.z, 0.0f, -direction.x);

    const float speedFactor = platform::random().range(KNOCK_AWAY_MIN_SPEED_MULT, KNOCK_AWAY_MAX_SPEED_MULT);
    // The pickup takes the speed of whatever hit it, varied by the random factor. No actor, or one
    // without a session, gives a speed of 0.
    if (Session())
        Session()->Speed =
            (knockingActor && knockingActor->Session() ? knockingActor->Session()->Speed : 0.0f) *
            speedFactor;

    kvo::zeph::GameDataManager* registry = GameDataManager();
    platform::render::Camera* camera = registry ? registry->Camera.get() : nullptr;
    // Without a camera the distance is taken as 0.
    const float volume =
        KnockAwayVolume(camera ? platform::distance(here, camera->transform().position()) : 0.0f);

    const float angle =
        KnockAwayRollAngle(VirtualPositionX(),
                           platform::random().range(-KNOCK_AWAY_MAX_ROLL_OFFSET, KNOCK_AWAY_MAX_ROLL_OFFSET));
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    // The angle is measured from straight up, and a positive one leans towards -x: 30° gives about
    // (-0.5, 0.87, 0).
    const Vec3 flight(-std::sin(radians), std::cos(radians), 0.0f);

    // A second knock replaces the flight that is still running instead of adding to it.
    DeltaTimeManager::DisposeSequence(m_KnockAwaySequence);
    m_KnockAwaySequence = platform::tween::sequence();
    m_KnockAwaySequence.target(this);
    // The volume is captured by value, as it belongs to the place where the pickup was hit.
    m_KnockAwaySequence.appendCallback([volume] { PlaySFX(KNOCK_AWAY_SFX, volume); });
    if (Position) {
        // The sideways move lasts the whole flight while the height rises for one half and falls
        // by the same amount in the other, so the arc ends at its starting height. At 30° and a
        // distance of 10 it goes 5 to the side and about 8.7 up and back.
        const float half = KNOCK_AWAY_FLY_TIME * 0.5f;
        m_KnockAwaySequence.append(platform::tween::localMoveX(Position.get(),
                                                               flight.x * KNOCK_AWAY_FLY_DISTANCE,
                                                               KNOCK_AWAY_FLY_TIME)
                                       .relative());
        m_KnockAwaySequence.join(
            platform::tween::localMoveY(Position.get(), flight.y * KNOCK_AWAY_FLY_DISTANCE, half)
                .relative()
                .ease(Ease::OutQuad));
        m_KnockAwaySequence.insert(
            half, platform::tween::localMoveY(Position.get(), -flight.y * KNOCK_AWAY_FLY_DISTANCE, half)
                      .relative()
                      .ease(Ease::InQuad));
    }
    m_KnockAwaySequence.onComplete([this] { Cull(); });
    DeltaTimeManager::RegisterSequence(m_KnockAwaySequence);
    // From here on the pickup can be neither collected nor knocked by a new contact.
    if (kvo::zeph::CollisionModule* collision = CollisionModule()) collision->SetIsCollidable(false);
}

}  // namespace kvo::zeph
