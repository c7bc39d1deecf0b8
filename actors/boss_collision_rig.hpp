#pragma once
// The boss's hit volumes that travel level with the character: one box for the ground and one for
// the air of each lane. Attacks switch the volumes of their target lanes on and off; the rig's
// collision module reports what an active volume touches.
#include <map>
#include <memory>

#include "actors/abstract_actor.hpp"
#include "platform/core/ref.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/lane_target.hpp"

namespace platform::physics {
class BoxCollider;
}

namespace kvo::zeph {

class CharacterSession;
class CollisionVolume;

class BossCollisionRig : public AbstractActor {
public:
    // The six volume nodes, set by the rig's template.
    platform::Ref<platform::Object> CollisionLeftLaneGround;
    platform::Ref<platform::Object> CollisionMiddleLaneGround;
    platform::Ref<platform::Object> CollisionRightLaneGround;
    platform::Ref<platform::Object> CollisionLeftLaneAir;
    platform::Ref<platform::Object> CollisionMiddleLaneAir;
    platform::Ref<platform::Object> CollisionRightLaneAir;

    BossCollisionRig();
    ~BossCollisionRig() override;

    ActorType Type() const override { return ActorType::BOSS_COLLISION_RIG; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    // Builds the six volumes (inactive) and places them at their lanes and heights. A missing
    // volume node throws std::invalid_argument naming its target.
    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    // The session's speed becomes the character's, then the base update moves it.
    void UpdateSelf(float deltaTime) override;

    // NONE is ignored, as is any target before the volumes exist.
    void EnableAttackCollision(LaneTarget target);
    void DisableAttackCollision(LaneTarget target);
    // Every volume at count 0 and inactive.
    void ResetAttackCollisions();
    // The box collider of the target's volume, or null.
    platform::physics::BoxCollider* GetCollider(LaneTarget target) const;
    // The target's volume, or null.
    CollisionVolume* Volume(LaneTarget target) const;

protected:
    void DisposeSelf() override;

private:
    void DisposeVolumes();

    std::map<LaneTarget, std::shared_ptr<CollisionVolume>> m_CollisionVolumes;
    std::shared_ptr<kvo::zeph::CharacterSession> m_CharacterSession;
};

}  // namespace kvo::zeph
