/*
 * Starts a minion at a portal and lets it run to the place where it first stood, then gives back
 * its speed and raises one event. The constructor saves the goal and the speed, moves the minion
 * and hooks the death event and the timer. Arrival, loss and death all end in Finish, which drops
 * both hooks before it reports.
 */
#include "bosses/common/obstacle_mode_minion_portal_spawn_controller.hpp"

#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "actors/minion.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

ObstacleModeMinionPortalSpawnController::ObstacleModeMinionPortalSpawnController(Minion* minion,
                                                                                 Effect* portal)
    : m_Minion(minion), m_SubscribedMinion(minion) {
    // Complete from the start and without raising the event, since no one can have subscribed
    // during construction; IsComplete shows it.
    if (!minion || !minion->Session() || !portal) {
        m_IsComplete = true;
        return;
    }
    minion->OnMinionDeath.add(this, &ObstacleModeMinionPortalSpawnController::HandleOnMinionDeath);
    m_MinionTargetVirtualZ = minion->VirtualPositionZ();
    m_MinionInitialSpeed = minion->Session()->Speed;
    GameDataManager* registry = GameDataManager::Instance();
    const Character* character = registry ? registry->Character.get() : nullptr;
    const float characterSpeed = character && character->Session() ? character->Session()->Speed : 0.0f;
    // The boost is for a minion no faster than the character: at 10 against 10 it runs at 15,
    // while one at 12 keeps 12.
    if (minion->Session()->Speed <= characterSpeed) minion->Session()->Speed *= SPEED_BOOST;
    // Gravity brings a falling minion down from the portal's height; one without it would hang
    // there, so it keeps its own height.
    const bool falls = minion->GravityModule() && minion->GravityModule()->IsEnabled();
    minion->SetVirtualPosition(minion->VirtualPositionX(),
                               falls ? portal->VirtualPositionY() : minion->VirtualPositionY(),
                               portal->VirtualPositionZ());
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        timer->OnDeltaTime.add(this, &ObstacleModeMinionPortalSpawnController::HandleOnDeltaTime);
        m_IsSubscribedToTimer = true;
    }
}

ObstacleModeMinionPortalSpawnController::~ObstacleModeMinionPortalSpawnController() = default;

void ObstacleModeMinionPortalSpawnController::HandleOnDeltaTime(float) {
    Minion* minion = m_Minion.get();
    if (!minion) {
        Finish();
        return;
    }
    if (minion->VirtualPositionZ() < m_MinionTargetVirtualZ) return;
    // A step can overshoot, so the minion is set exactly on its goal. Its speed is back before
    // listeners hear of the arrival.
    minion->SetVirtualPositionZ(m_MinionTargetVirtualZ);
    minion->Session()->Speed = m_MinionInitialSpeed;
    Finish();
}

void ObstacleModeMinionPortalSpawnController::HandleOnMinionDeath(Minion*) {
    Finish();
}

void ObstacleModeMinionPortalSpawnController::Finish() {
    if (m_IsComplete) return;
    m_IsComplete = true;
    Unsubscribe();
    OnAnimateInFromPortalComplete.raise(this);
}

void ObstacleModeMinionPortalSpawnController::Unsubscribe() {
    // Uses the plain reference: m_Minion stops resolving once the pooled actor plays another
    // minion, but the handler would still sit on that actor.
    if (Minion* minion = m_SubscribedMinion.get())
        minion->OnMinionDeath.remove(this, &ObstacleModeMinionPortalSpawnController::HandleOnMinionDeath);
    m_SubscribedMinion = nullptr;
    if (m_IsSubscribedToTimer) {
        m_IsSubscribedToTimer = false;
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
            timer->OnDeltaTime.remove(this, &ObstacleModeMinionPortalSpawnController::HandleOnDeltaTime);
    }
}

void ObstacleModeMinionPortalSpawnController::DisposeSelf() {
    Unsubscribe();
    OnAnimateInFromPortalComplete.clear();
    m_Minion.reset();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
