#pragma once
// A collectable item floating above the track: Vuzez Edir, a weapon, health, energy or a weapon
// unlock. It bobs and spins while it waits, homes on the character while the magnet is active,
// turns gold while fortune is active, and pops (collected) or flies off (knocked away) before it
// culls itself.
#include <memory>
#include <string>
#include <vector>

#include "actors/abstract_actor.hpp"
#include "platform/core/routine.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "util/spin_step.hpp"

namespace velmo {
class BindingHelper;
class BindingEventArgs;
}  // namespace velmo

namespace platform::render {
class Material;
class MeshRenderer;
}  // namespace platform::render

namespace platform::physics {
class Collider;
}

namespace kvo::zeph {

class PickupDefinition;
class PickupSession;

class Pickup : public AbstractActor {
public:
    // Transforms of the template: Position bobs, homes and flies away, Orientation spins. Orientation
    // sits beside what the frame's spin reads.
    platform::Ref<platform::Transform> Orientation;

private:
    bool m_HasBeenKnockedAway = false;
    bool m_IsMagnetizingToCharacter = false;
    // The spin's turn per frame (the knock-away tumble's while knocked away).
    SpinStep m_SpinStep;
    // The tumble's axis, in the line the spin reads.
    platform::Vec3 m_KnockAwayRotateAxis{0.0f};

public:
    static constexpr float MAX_SFX_VOLUME = 1.0f;
    static constexpr float MIN_DISTANCE_FOR_SFX = 15.0f;
    static constexpr float MAX_DISTANCE_FOR_SFX = 60.0f;
    static constexpr float BLINK_TIME = 0.1f;
    static constexpr float START_MAGNETIZE_SMOOTHTIME = 0.4f;
    static constexpr float MAX_MAGNETIZE_TIME = 0.3f;
    static constexpr float ROT_DEG_PER_SEC = 200.0f;
    static constexpr float KNOCK_AWAY_MIN_SPEED_MULT = 1.5f;
    static constexpr float KNOCK_AWAY_MAX_SPEED_MULT = 2.5f;
    static constexpr float KNOCK_AWAY_ROLL_PER_UNIT = 30.0f;
    static constexpr float KNOCK_AWAY_MAX_ROLL_OFFSET = 20.0f;
    static constexpr float KNOCK_AWAY_DEGREES_PER_SECOND = 1080.0f;
    static constexpr float KNOCK_AWAY_FLY_DISTANCE = 20.0f;
    static constexpr float KNOCK_AWAY_FLY_TIME = 3.0f;
    static constexpr float KNOCK_AWAY_FLY_MIN_ANGLE = 3.0f;
    static constexpr const char* VUZEZ_EDIR_MESH_RENDERER_NAME = "VuzezEdir";

    ~Pickup() override;

    // Every cue a pickup plays.
    static const std::vector<std::string>& AudioCueKeys();

    platform::Ref<platform::Transform> Position;

    ActorType Type() const override { return ActorType::PICKUP; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->PickupRoot.get() : nullptr;
    }

    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;
    void UpdateSelf(float deltaTime) override;

    // The character touched it: credits the reward once, pops and culls. Throws for an unknown
    // type or an unsupported Vuzez Edir quantity, before anything is credited.
    void Collect();
    // The boss, a minion or a projectile touched it: it flies off and culls.
    void KnockAway(AbstractActor* knockingActor);

    // Ability reactions; each does nothing unless the pickup is Vuzez Edir.
    void SetGoldMaterial();
    void ResetGoldMaterial();
    void HandleMagnetActivated();
    void HandleMagnetEnded();

    kvo::zeph::PickupSession* PickupSession() const { return m_PickupSession.get(); }
    bool HasBeenKnockedAway() const { return m_HasBeenKnockedAway; }
    bool IsMagnetizingToCharacter() const { return m_IsMagnetizingToCharacter; }
    bool IsWaitingForMagnetRange() const { return m_IsWaitingForMagnetRange; }
    float MagnetizeStrength() const { return m_MagnetizeStrength; }
    bool IsGold() const { return m_OriginalMaterial != nullptr; }
    bool IsBobbing() const { return m_BounceTween.isActive(); }

    // The knock-away sound's volume at a distance from the camera.
    static float KnockAwayVolume(float cameraDistance);
    // The knock-away flight's roll in degrees: never closer to 0 than KNOCK_AWAY_FLY_MIN_ANGLE.
    static float KnockAwayRollAngle(float virtualX, float randomOffset);
    // The Vuzez Edir credit of a stack.
    static int32_t VuzezEdirCredit(int32_t quantity, bool isFortuneActive, bool ownsDoubleUpgrade);

protected:
    void DisposeSelf() override;

private:
    // End-of-frame homing step towards the character (the actor's own late update is another).
    platform::Routine LateUpdateRoutine(float deltaTime);
    void CheckIfWithinMagnetRange(float deltaTime);
    void HandleBinding(void* sender, const velmo::BindingEventArgs& args);
    void HandleGameOver();
    void Subscribe();
    void UnsubscribeBindings();
    void UnsubscribeClock();
    void DisposeTweens();
    // While it only bobs and spins, its volume stays within a hull about the root (the contact pass
    // composes the root only); every change that moves Position, Orientation or what hangs below them
    // otherwise clears it first.
    void SetVolumeHull(float height, float bobHeight);
    void ClearVolumeHull();
    void CreditCollection(const PickupDefinition& definition);
    std::vector<platform::render::MeshRenderer*> VuzezEdirRenderers() const;
    bool IsVuzezEdir() const;

    std::shared_ptr<platform::render::Material> m_OriginalMaterial;
    std::shared_ptr<kvo::zeph::PickupSession> m_PickupSession;
    platform::tween::Tween m_BounceTween;
    platform::tween::Sequence m_CollectSequence;
    platform::tween::Sequence m_KnockAwaySequence;
    platform::Vec3 m_MagnetizeVelocity{0.0f};
    float m_MagnetizeStrength = 0.0f;

    platform::Ref<platform::physics::Collider> m_HulledVolume;

    std::shared_ptr<velmo::BindingHelper> m_Bindings;
    bool m_IsWaitingForMagnetRange = false;
};

}  // namespace kvo::zeph
