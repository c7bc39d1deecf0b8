/*
 * Runs one beam from a delayed spawn to its end. Begin subscribes to the game session and
 * schedules SpawnBeamWeapon, which takes a beam from the pool, hooks its events, fills the
 * session's open callbacks and hands the beam to the boss as an actor. The controller owns itself
 * through m_Self until DisposeSelf drops it, so methods that may dispose it during their work hold
 * a local copy first. Beam completion, game over and a failed spawn all lead to Dispose.
 */
#include "bosses/common/base_artillery_beam_weapon_controller.hpp"

#include "actors/beam_weapon.hpp"
#include "actors/boss.hpp"
#include "framework/data/binding_helper.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

BaseArtilleryBeamWeaponController::BaseArtilleryBeamWeaponController(
    std::shared_ptr<kvo::zeph::BeamWeaponSession> beamWeaponSession, kvo::zeph::Boss* boss, float spawnDelay)
    : m_BeamWeaponSession(std::move(beamWeaponSession)), m_Boss(boss), m_SpawnDelay(spawnDelay) {}

BaseArtilleryBeamWeaponController::~BaseArtilleryBeamWeaponController() = default;

void BaseArtilleryBeamWeaponController::Begin(std::shared_ptr<BaseArtilleryBeamWeaponController> self) {
    m_Self = std::move(self);
    const GameDataManager* registry = GameDataManager::Instance();
    if (registry && registry->GameSession) {
        m_GameSessionBindings = registry->GameSession->Bindings();
        if (m_GameSessionBindings)
            m_GameSessionBindings->OnPropertyChanged.add(
                this, &BaseArtilleryBeamWeaponController::HandleOnGameSessionPropertyChanged);
    }
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    // Without a clock the spawn could not fire, so the controller ends at once and Start returns
    // it already disposed.
    if (!timer) {
        Dispose();
        return;
    }
    // The scheduled call holds only a weak reference, so the clock does not prolong the
    // controller's life.
    std::weak_ptr<BaseArtilleryBeamWeaponController> weak = m_Self;
    m_GameTimerID = timer->CallLaterSeconds(m_SpawnDelay, [weak] {
        if (std::shared_ptr<BaseArtilleryBeamWeaponController> controller = weak.lock())
            controller->SpawnBeamWeapon();
    });
}

BeamWeapon* BaseArtilleryBeamWeaponController::SpawnedBeam() const {
    BeamWeapon* beam = m_BeamWeapon.get();
    // The pool can hand the same actor out again with another session, so the pointer alone is not
    // enough; the session UID taken at the spawn must still match.
    if (!beam || !beam->Session() || beam->Session()->UID() != m_BeamSessionUID) return nullptr;
    return beam;
}

void BaseArtilleryBeamWeaponController::SpawnBeamWeapon() {
    if (IsDisposed()) return;
    const std::shared_ptr<BaseArtilleryBeamWeaponController> keep = m_Self;
    // The call has fired; its id is dropped so that DisposeSelf does not cancel with a used one.
    m_GameTimerID = GameTimer::UNSET_CALL_ID;
    kvo::zeph::Boss* boss = Boss();
    GameAssetManager* pools = GameAssetManager::Instance();
    BeamWeapon* beam = nullptr;
    try {
        beam = boss && pools ? pools->GetBeamWeapon(m_BeamWeaponSession) : nullptr;
    } catch (...) {
        // A beam the pool refuses ends the controller; the error goes on to the clock's caller.
        Dispose();
        throw;
    }
    // A missing boss, pool or beam ends the controller quietly, while an exception from the pool
    // is passed on.
    if (!beam || !beam->Session()) {
        Dispose();
        return;
    }
    // Beam and UID are stored before the handlers are added and the boss's event is raised, so a
    // Dispose triggered from there finds the beam to cull and detach.
    m_BeamWeapon = beam;
    m_BeamSessionUID = beam->Session()->UID();
    beam->SetVirtualPositionZ(boss->VirtualPositionZ());
    beam->OnBeamComplete.add(this, &BaseArtilleryBeamWeaponController::HandleOnBeamComplete);
    beam->OnBeamProgress.add(this, &BaseArtilleryBeamWeaponController::HandleBeamProgress);
    ConfigureBeamWeapon();
    boss->OnShouldAddActor.raise(beam);
    // Listeners that add the actor can end the controller from inside the event; the spawn is then
    // not announced.
    if (IsDisposed()) return;
    OnBeamSpawned.raise(this);
}

void BaseArtilleryBeamWeaponController::ConfigureBeamWeapon() {
    kvo::zeph::BeamWeaponSession& session = *m_BeamWeaponSession;
    // The session's defaults are empty callbacks: one that is set belongs to the attack.
    std::weak_ptr<BaseArtilleryBeamWeaponController> weak = m_Self;
    // The callbacks stay on the session and can be called after the controller has ended; the weak
    // reference and the disposed check then make them return zero.
    if (!session.GetSpawnPoint)
        session.GetSpawnPoint = [weak] {
            std::shared_ptr<BaseArtilleryBeamWeaponController> controller = weak.lock();
            return controller && !controller->IsDisposed() ? controller->GetSpawnPoint()
                                                           : platform::Vec3(0.0f);
        };
    if (!session.GetTargetPoint)
        session.GetTargetPoint = [weak] {
            std::shared_ptr<BaseArtilleryBeamWeaponController> controller = weak.lock();
            return controller && !controller->IsDisposed() ? controller->GetTargetPoint()
                                                           : platform::Vec3(0.0f);
        };
    if (!session.GetVirtualZ)
        session.GetVirtualZ = [weak] {
            std::shared_ptr<BaseArtilleryBeamWeaponController> controller = weak.lock();
            return controller && !controller->IsDisposed() ? controller->GetVirtualZ() : 0.0f;
        };
    UpdateTargeting();
}

void BaseArtilleryBeamWeaponController::HandleBeamProgress(platform::Vec3 head, platform::Vec3 tail) {
    if (IsDisposed()) return;
    const std::shared_ptr<BaseArtilleryBeamWeaponController> keep = m_Self;
    HandleOnBeamProgress(head, tail);
}

void BaseArtilleryBeamWeaponController::HandleOnBeamComplete() {
    if (IsDisposed()) return;
    const std::shared_ptr<BaseArtilleryBeamWeaponController> keep = m_Self;
    // Dropping the beam before the listeners run makes SpawnedBeam return null, so the Dispose
    // below does not cull a beam that has already completed.
    DetachBeam(m_BeamWeapon.get());
    m_BeamWeapon = nullptr;
    OnBeamComplete.raise(this);
    Dispose();
}

void BaseArtilleryBeamWeaponController::HandleOnGameSessionPropertyChanged(
    void*, const velmo::BindingEventArgs& args) {
    if (args.PropertyName == GameSession::BINDING_GAME_OVER) Dispose();
}

void BaseArtilleryBeamWeaponController::DetachBeam(BeamWeapon* beam) {
    if (!beam) return;
    beam->OnBeamComplete.remove(this, &BaseArtilleryBeamWeaponController::HandleOnBeamComplete);
    beam->OnBeamProgress.remove(this, &BaseArtilleryBeamWeaponController::HandleBeamProgress);
}

void BaseArtilleryBeamWeaponController::Dispose() {
    // DisposeSelf resets m_Self, which may be the last owner; this copy keeps the object alive
    // until the base call has returned.
    const std::shared_ptr<BaseArtilleryBeamWeaponController> keep = m_Self;
    velmo::VAbstractDisposable::Dispose();
}

void BaseArtilleryBeamWeaponController::DisposeSelf() {
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) timer->CancelCall(m_GameTimerID);
    m_GameTimerID = GameTimer::UNSET_CALL_ID;
    // Only our own beam is culled; the handlers go even from an actor the pool handed out again.
    if (BeamWeapon* beam = SpawnedBeam()) beam->Cull();
    DetachBeam(m_BeamWeapon.get());
    m_BeamWeapon = nullptr;
    OnBeamComplete.clear();
    OnBeamSpawned.clear();
    if (m_GameSessionBindings)
        m_GameSessionBindings->OnPropertyChanged.remove(
            this, &BaseArtilleryBeamWeaponController::HandleOnGameSessionPropertyChanged);
    m_GameSessionBindings.reset();
    m_Boss = nullptr;
    m_Self.reset();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
