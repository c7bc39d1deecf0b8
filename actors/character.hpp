/*
 * Holds the state that the runner's movement and combat code share, and separates requests from
 * outside from the private handlers that finish them later. PickupWeapon and ThrowWeapon start a
 * weapon step, and HandleOnWeaponPickUp and HandleOnWeaponThrow complete it, with m_WeaponState
 * deciding what is accepted in between. Damage comes in through the TakeHitFrom methods, which
 * work out a base amount and pass it to TakeHit. A fatal hit only raises
 * OnCharacterDeathTriggered; the dying state starts with a separate call to DeathByObstacle or
 * DeathByBoss, and Revive ends it.
 */
#pragma once
// The player's runner. It runs along the track at its session's speed, raises the track advance
// every spline part, and carries out the moves, hits, pick-ups, abilities, deaths and revives
// the director and the boss commands ask of it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/abstract_actor.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/core/event.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/status_effect_type.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace kvo::zeph {

// These types appear here only behind pointers, Ref and shared_ptr, so forward declarations are
// enough. A source file that calls into one of them must include its header.
class Boss;
class CharacterEventActions;
class CharacterFaceAnimation;
class CharacterSession;
class Danger;
class Minion;
class Obstacle;
class Projectile;
class StarSwirl;
class StatusEffectParticles;
class TertiaryVisual;
class WeaponSession;

enum class LaneChange : int32_t { RIGHT = 0, LEFT = 1 };

// The holding pose sent to the animator. UpdateWeaponHoldingState turns it into three booleans, of
// which NO_ITEM leaves none true.
enum class ItemAnimationPickup : int32_t { NO_ITEM = 0, SMALL_ITEM = 1, MEDIUM_ITEM = 2, LARGE_ITEM = 3 };

class Character : public AbstractActor {
public:
    // The usual round is NONE, PICKING_UP, HOLDING, THROWING, NONE. A throw may start from
    // PICKING_UP too, and DropWeapon returns to NONE from any state.
    enum class WeaponState : int32_t { NONE = 0, PICKING_UP = 1, HOLDING = 2, THROWING = 3 };

    static constexpr float RESET_DROP_TRACKERS_DELAY = 0.25f;
    static constexpr float MIN_LANE_CHANGE_DURATION = 0.05f;
    static constexpr const char* GROUND_HIT_EFFECT_ID = "effect_ground_hit";
    static constexpr const char* SHIELD_FLASH_EFFECT_ID = "effect_shield_flash";
    // Compared with the minion definition's ID to file contact damage as walker damage; a minion
    // with another ID is filed as a jumper.
    static constexpr const char* WALKER_MINION_ID = "minion_goomba";
    static constexpr const char* BODY_TAG = "Character_Body";
    static constexpr const char* FACE_TAG = "Character_Face";

    ~Character() override;

    // Every sound cue the character and its animation events play.
    static const std::vector<std::string>& AudioCueKeys();

    // Set by the object template; Position is the origin of thrown weapons.
    platform::Ref<platform::Transform> Position;
    platform::Ref<platform::Transform> Orientation;
    // With no hat equipped, show the stand-by hat.
    bool m_WearHat = false;

    // Raised once the character has run one spline part since the last one; at most once a frame.
    platform::Event<> OnTriggerNextSegment;
    // The actor that caused the death.
    platform::Event<AbstractActor*> OnCharacterDeathTriggered;
    // DeathByObstacle does not raise this itself; it comes from HandleOnDeathByObstacleComplete.
    // The boss event below works the same way.
    platform::Event<> OnDeathByObstacleComplete;
    platform::Event<> OnDeathByBossComplete;
    // Raised as the last step of Revive, so listeners see the restored speed, hit points and face.
    platform::Event<> OnRevive;
    // After a lane change that changed the lane.
    platform::Event<> OnCharacterLaneChange;

    ActorType Type() const override { return ActorType::CHARACTER; }
    // Null while there is no game data manager, so callers must check the result.
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void UpdateSelf(float deltaTime) override;

    // The accessor has the same name as its type and hides it inside the class, which is why the
    // type is written with its full namespace here. The same goes for StarSwirl and
    // StatusEffectParticles.
    kvo::zeph::CharacterSession* CharacterSession() const;
    float VirtualZAccum() const { return m_VirtualZAccum; }

    // ---- Movement ----
    void Jump();
    void Stomp();
    void ChangeLane(LaneChange direction);

    bool IsStomping() const { return m_IsStomping; }
    bool IsDying() const { return m_IsDying; }
    bool ShouldJumpWhenGrounded() const { return m_ShouldJumpWhenGrounded; }
    int32_t JumpCount() const { return m_JumpCount; }
    bool WasRecentlyFalling() const { return m_WasRecentlyFalling; }
    bool WasRecentlyStomping() const { return m_WasRecentlyStomping; }
    float InitialJumpVelocity() const { return m_InitialJumpVelocity; }
    float InitialJumpAcceleration() const { return m_InitialJumpAcceleration; }
    const platform::tween::Tween& ChangeLaneTweener() const { return m_ChangeLaneTweener; }

    // ---- Combat ----
    void PickupWeapon(std::shared_ptr<WeaponSession> weaponSession);
    void PickupHealth();
    void ThrowWeapon();
    void DropWeapon();
    void Victory();

    // Pass the base damage: the trait penalty, nightmare modifier and difficulty multiplier are
    // applied inside. A null causee is accepted and means no bounce.
    void TakeHit(int32_t damage, AbstractActor* causee);
    void TakeHitFromObstacle(Obstacle* obstacle);
    void TakeHitFromDanger(Danger* danger);
    void TakeHitFromMinion(Minion* minion);
    void TakeHitFromProjectile(Projectile* projectile);
    void TakeHitFromBoss(Boss* boss);

    void ReactToBossTakeHit();
    void ReactToMinionTakeWeaponHit();
    void ReactToMinionTakeJumpHit(Minion* minion);
    void ReactToMinionTakeStompHit(Minion* minion);

    void DeathByObstacle();
    void DeathByBoss(const std::string& characterDeathTrigger);
    void Revive();

    WeaponState CurrentWeaponState() const { return m_WeaponState; }
    const std::string& LastWeaponID() const { return m_LastWeaponID; }
    bool IsInvincibleDueToHit() const { return m_IsInvincibleDueToHit; }
    bool IsInvincibleDueToSecondChance() const { return m_IsInvincibleDueToSecondChance; }
    AbstractActor* InvincibleDueToHitCausee() const { return m_InvincibleDueToHitCausee.get(); }
    int32_t TraitDamagePenalty() const { return m_TraitDamagePenalty; }
    TertiaryVisual* EquippedWeaponVisual() const { return m_EquippedWeaponVisual.get(); }
    const std::shared_ptr<WeaponSession>& PendingWeaponSession() const { return m_PendingWeaponSession; }
    const std::shared_ptr<WeaponSession>& ThrowingWeaponSession() const { return m_ThrowingWeaponSession; }
    velmo::engine_audio::EngineAudioSourceAdapter* AbilitySFX() const { return m_AbilitySFX; }
    const platform::tween::Sequence& HealSequence() const { return m_HealSequence; }

    // The item type of a weapon size; an unknown size throws.
    static ItemAnimationPickup ItemTypeForWeaponSize(WeaponSize size);
    // The result is a key into m_EquippedWeaponParents. Like the item type lookup, it throws for
    // an unknown size.
    static const char* WeaponSlotIDForWeaponSize(WeaponSize size);
    static const char* ThrowAudioForWeaponSize(WeaponSize size);

    // ---- Presentation ----
    CharacterEventActions* AnimationEvents() const { return m_AnimatorActions.get(); }
    CharacterFaceAnimation* FaceAnimation() const { return m_FaceAnimation.get(); }
    kvo::zeph::StarSwirl* StarSwirl() const { return m_StarSwirl.get(); }
    kvo::zeph::StatusEffectParticles* StatusEffectParticles() const { return m_StatusEffectParticles.get(); }
    void DisableDropShadow();
    void EnableDropShadow();
    void HandleOnFaceChange(const std::string& faceID);

protected:
    void DisposeSelf() override;

private:
    // Movement.
    void HandleOnGrounded();
    void HandleOnSoftGrounded();
    void HandleOnStopMoving();
    void ScheduleResetDropTrackers();
    void CancelResetDropTrackers();
    void CalculateLaneChange(float targetOffset, float targetDistance);
    void SpawnEffect(const std::string& effectID);
    void SetTrigger(const char* trigger);
    void UnsubscribeAll();

    // Combat.
    void TakeHitJumpReaction();
    void UpdateWeaponHoldingState(ItemAnimationPickup itemType);
    void CreateWeaponHoldingVisual();
    void ReturnWeaponHoldingVisual(const std::shared_ptr<WeaponSession>& weapon);
    void HandleOnWeaponPickUp();
    void HandleOnWeaponThrow();
    void HandleOnDeathByObstacleComplete();
    void HandleOnDeathByBossComplete();
    void HandleOnCharacterDeathTriggered(AbstractActor* causee);
    void HandleGameSessionBinding(void* sender, const velmo::BindingEventArgs& args);
    void HandleAbilityActivated();
    void HandleAbilityEnded();
    void EnableStatusEffect(StatusEffectType statusEffect);
    void DisableStatusEffect();
    void PlayAbilityLoop(const std::string& cueKey);
    void ReleaseAbilitySFX();
    void DropBomb();
    void Heal();
    void HealStep();
    void DisposeHealSequence();
    void ChangeFaceHold(const std::string& face, float holdTime);
    void ChangeFace(const std::string& face);
    void PlayStarSwirl();
    void StopStarSwirl();

    // Set by both death methods and cleared by Revive. While it is set, a weapon cannot be
    // equipped or thrown, and a further death call returns at once.
    bool m_IsDying = false;
    bool m_IsStomping = false;
    bool m_ShouldJumpWhenGrounded = false;
    // A weapon picked up during a throw. There is room for one, so a later pick-up replaces it;
    // HandleOnWeaponThrow equips it and DropWeapon discards it.
    std::shared_ptr<WeaponSession> m_PendingWeaponSession;
    // Holds the weapon between ThrowWeapon and HandleOnWeaponThrow, when the session no longer has
    // it equipped.
    std::shared_ptr<WeaponSession> m_ThrowingWeaponSession;
    int32_t m_JumpCount = 0;
    bool m_IsInvincibleDueToSecondChance = false;
    float m_InvincibleDueToSecondChanceTimeLeft = 0.0f;
    bool m_IsInvincibleDueToHit = false;
    float m_InvincibleDueToHitTimeLeft = 0.0f;
    platform::Ref<AbstractActor> m_InvincibleDueToHitCausee;
    float m_ChangeLaneSpeed = 0.0f;
    // Used whole for the bounce off a minion that was jumped on, and halved for the hop after
    // taking damage.
    float m_InitialJumpVelocity = 0.0f;
    float m_InitialJumpAcceleration = 0.0f;
    platform::tween::Tween m_ChangeLaneTweener;
    platform::tween::Sequence m_HealSequence;
    float m_VirtualZAccum = 0.0f;
    float m_VirtualZAccumThreshold = 0.0f;
    // Added to the base damage before the difficulty multiplier, so the penalty is scaled as well.
    int32_t m_TraitDamagePenalty = 0;
    // Borrowed from RunHost and given back through ReleaseAbilitySFX, never deleted here. Null
    // when no ability loop is held.
    velmo::engine_audio::EngineAudioSourceAdapter* m_AbilitySFX = nullptr;
    bool m_WasRecentlyFalling = false;
    bool m_WasRecentlyStomping = false;
    uint32_t m_ResetDropTrackersDelayID = 0;
    WeaponState m_WeaponState = WeaponState::NONE;
    // Borrowed from the asset manager. While it is set, CreateWeaponHoldingVisual does nothing, so
    // it must be cleared before another weapon can be shown.
    platform::Ref<TertiaryVisual> m_EquippedWeaponVisual;
    // Keyed by the IDs from WeaponSlotIDForWeaponSize.
    std::unordered_map<std::string, platform::Ref<platform::Transform>> m_EquippedWeaponParents;
    platform::Ref<CharacterFaceAnimation> m_FaceAnimation;
    platform::Ref<CharacterEventActions> m_AnimatorActions;
    platform::Ref<kvo::zeph::StarSwirl> m_StarSwirl;
    platform::Ref<kvo::zeph::StatusEffectParticles> m_StatusEffectParticles;
    // Written when a throw starts, not on pick-up, so it names the last weapon thrown rather than
    // the one in hand.
    std::string m_LastWeaponID;
    std::shared_ptr<velmo::BindingHelper> m_GameSessionBindings;
};

}  // namespace kvo::zeph
