#pragma once
// A thrown weapon: it flies back along the track, tumbling, breaks on rising ground and hits one
// minion or the boss; at the game over it vanishes in a poof.
#include <memory>
#include <optional>

#include "actors/abstract_actor.hpp"
#include "actors/game_over_binding.hpp"
#include "run/constants/lane.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class WeaponSession;

class Weapon : public AbstractActor {
public:
    static constexpr const char* GROUND_HIT_EFFECT_ID = "effect_ground_hit";

    // Transforms of the template.
    platform::Ref<platform::Transform> Position;
    platform::Ref<platform::Transform> Orientation;

    ActorType Type() const override { return ActorType::WEAPON; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->WeaponRoot.get() : nullptr;
    }

    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;
    void UpdateSelf(float deltaTime) override;
    // Also stops its contacts: a throw hits one target.
    void Cull() override;

    const std::shared_ptr<kvo::zeph::WeaponSession>& WeaponSession() const { return m_WeaponSession; }
    // Known from the frame after the throw placed it.
    std::optional<Lane> NearestLane() const { return m_NearestLane; }
    // The lane of a virtual X: X over the LEFT lane's offset, rounded half to even.
    static Lane LaneForVirtualX(float virtualX, float leftLaneOffset);

protected:
    void DisposeSelf() override;

private:
    void DetermineNearestLane();
    void HandleGameOver();

    std::shared_ptr<kvo::zeph::WeaponSession> m_WeaponSession;
    std::optional<Lane> m_NearestLane;
    GameOverBinding m_GameOver;
};

}  // namespace kvo::zeph
