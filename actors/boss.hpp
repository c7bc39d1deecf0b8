#pragma once
// The stage's boss. So far it waits benched: it keeps its distance behind the character, far
// above the track.
#include <optional>

#include "actors/abstract_actor.hpp"
#include "platform/core/event.hpp"
#include "run/constants/obstacle_mode_type.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class BossSession;

class Boss : public AbstractActor {
public:
    platform::Event<> OnBossDeathTriggered;

    ActorType Type() const override { return ActorType::BOSS; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    // Keeps the distance behind the character: its start depth less one spline part.
    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    // After the base update, the depth follows the character's.
    void UpdateSelf(float deltaTime) override;

    kvo::zeph::BossSession* BossSession() const;
    float VirtualZDistanceToCharacter() const { return m_VirtualZDistanceToCharacter; }
    // The obstacle phase the boss is in or leaving for; empty while it has none.
    std::optional<ObstacleModeType> ActiveObstacleMode() const { return m_ActiveObstacleMode; }
    void SetActiveObstacleMode(std::optional<ObstacleModeType> mode) { m_ActiveObstacleMode = mode; }

protected:
    void DisposeSelf() override;

private:
    float m_VirtualZDistanceToCharacter = 0.0f;
    std::optional<ObstacleModeType> m_ActiveObstacleMode;
};

}  // namespace kvo::zeph
