#pragma once
// A boss's minion: the pooled actor that runs along the track behind the character. It chooses
// its behaviour by the id of its definition and forwards every update, hit and reaction to it.
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/abstract_actor.hpp"
#include "actors/i_character_killer.hpp"
#include "actors/minion_move_state.hpp"
#include "actors/pooled_actor_ref.hpp"
#include "framework/data/binding_event_args.hpp"
#include "platform/core/event.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace velmo {
class BindingHelper;
}

namespace kvo::zeph {

class BaseMinionBehaviour;
class Bomb;
class Boss;
class Character;
class CharacterFaceAnimation;
class Danger;
class MinionSession;
class Obstacle;
class Projectile;
class StatusEffectParticles;
class Weapon;

class Minion : public AbstractActor, public ICharacterKiller {
public:
    static constexpr const char* WALKER_ID = "minion_goomba";
    static constexpr const char* FLYER_ID = "minion_flyer";
    static constexpr const char* JUMPER_ID = "minion_jumper";
    static constexpr const char* BODY_TAG = "Minion_Body";
    static constexpr const char* FACE_TAG = "Minion_Face";
    static constexpr const char* NORMAL_FACE = "Normal_Face";

    // The sound cues the minions play.
    static const std::vector<std::string>& AudioCueKeys();

    Minion();
    ~Minion() override;

    // Transforms of the template; the behaviours move and turn them.
    platform::Ref<platform::Transform> Position;
    platform::Ref<platform::Transform> Orientation;

    // With the minion; listeners unsubscribe on their first call.
    platform::Event<Minion*> OnMinionDeath;

    ActorType Type() const override { return ActorType::MINION; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    // Throws for a definition id without a behaviour, and for a template that lacks a part a
    // minion needs.
    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;
    void UpdateSelf(float deltaTime) override;

    kvo::zeph::MinionSession* MinionSession() const;
    BaseMinionBehaviour* MinionBehaviour() const { return m_MinionBehaviour.get(); }
    kvo::zeph::StatusEffectParticles* StatusEffectParticles() const { return m_StatusEffectParticles.get(); }
    CharacterFaceAnimation* FaceAnimation() const { return m_FaceAnimation.get(); }

    // The leader whose speed this one follows, or null; null also restores the own speed.
    Minion* MatchSpeedToMinion() const;
    void SetMatchSpeedToMinion(Minion* leader);
    // Empty without a behaviour.
    std::vector<PooledActorRef<Minion>>& MinionsMatchingMySpeed();
    kvo::zeph::MinionMoveState MinionMoveState() const;
    bool IsMinionDead() const;
    bool WasKilledByPlayer() const;

    // The hits, as the director's contact rules and the bomb call them.
    void TakeHitFromBoss(Boss* boss);
    void TakeHitFromDanger(Danger* danger);
    void TakeHitFromProjectile(Projectile* projectile);
    void TakeHitFromObstacle(Obstacle* obstacle);
    void TakeHitFromCharacterStomp(Character* character);
    void TakeHitFromCharacterJump(Character* character);
    void TakeHitFromCharacterWeapon(Weapon* weapon);
    void TakeHitFromBomb(Bomb* bomb);
    void TakeHitFromBombSplash(int32_t damage);
    void TakeHitFromJumperMinion();
    // The minion has just hurt the character.
    void ReactToCharacterTakeHitFromMinion();
    // The boss ran into the minion.
    void DeathByBoss(Boss* boss);
    // This minion touched a dead one: it hops over it.
    void MoveAroundDeadMinion(Minion* deadMinion);

    velmo::EventHandler& OnHandleCharacterKilledComplete() override {
        return m_OnHandleCharacterKilledComplete;
    }
    // Its part of the death is over at once.
    void OnHandleCharacterKilled() override {
        velmo::EventHandlerExtensions::Dispatch(m_OnHandleCharacterKilledComplete, this);
    }

protected:
    void DisposeSelf() override;

private:
    void InitBehaviour();
    void InitAnimators();
    void DisposeBehaviour();
    void HandleOnMinionDeath();
    void SubscribeToBindings();
    void UnsubscribeFromBindings();
    void HandleGameSessionBinding(void* sender, const velmo::BindingEventArgs& args);
    void LogHit(const char* label) const;
    // The template's name for a fault about its parts.
    std::string TemplateName() const;

    std::shared_ptr<BaseMinionBehaviour> m_MinionBehaviour;
    platform::Ref<kvo::zeph::StatusEffectParticles> m_StatusEffectParticles;
    platform::Ref<CharacterFaceAnimation> m_FaceAnimation;
    std::shared_ptr<velmo::BindingHelper> m_GameSessionBindings;
    velmo::EventHandler m_OnHandleCharacterKilledComplete;
    // What MinionsMatchingMySpeed hands out without a behaviour.
    std::vector<PooledActorRef<Minion>> m_NoFollowers;
};

}  // namespace kvo::zeph
