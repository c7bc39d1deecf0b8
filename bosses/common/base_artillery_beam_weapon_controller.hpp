#pragma once
// Spawns one boss beam after a delay on the run clock, aims it through the beam session's
// callbacks (only those still at their defaults are replaced by this controller's own), reports
// its progress and its end, and ends itself at the beam's end or at the run's game over. A
// controller made with Start keeps itself alive until it ends.
#include <cstdint>
#include <memory>
#include <utility>

#include "framework/core/v_abstract_disposable.hpp"
#include "framework/data/binding_event_args.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"

namespace velmo {
class BindingHelper;
}

namespace kvo::zeph {

class BeamWeapon;
class BeamWeaponSession;
class Boss;

class BaseArtilleryBeamWeaponController : public velmo::VAbstractDisposable {
public:
    // Makes a controller of a kind, watches the game session and schedules the spawn.
    template <typename T, typename... Args>
    static std::shared_ptr<T> Start(Args&&... args) {
        std::shared_ptr<T> controller = std::make_shared<T>(std::forward<Args>(args)...);
        controller->Begin(controller);
        return controller;
    }

    ~BaseArtilleryBeamWeaponController() override;

    // Ends the controller: a pending spawn is cancelled, a live beam culled.
    void Dispose() override;

    platform::Event<BaseArtilleryBeamWeaponController*> OnBeamSpawned;
    platform::Event<BaseArtilleryBeamWeaponController*> OnBeamComplete;

    const std::shared_ptr<kvo::zeph::BeamWeaponSession>& BeamWeaponSession() const {
        return m_BeamWeaponSession;
    }
    // The spawned beam while it is still this controller's, otherwise null.
    BeamWeapon* SpawnedBeam() const;
    uint32_t GameTimerID() const { return m_GameTimerID; }

protected:
    BaseArtilleryBeamWeaponController(std::shared_ptr<kvo::zeph::BeamWeaponSession> beamWeaponSession,
                                      kvo::zeph::Boss* boss, float spawnDelay);

    kvo::zeph::Boss* Boss() const { return m_Boss.get(); }

    void DisposeSelf() override;
    virtual platform::Vec3 GetSpawnPoint() = 0;
    virtual platform::Vec3 GetTargetPoint() = 0;
    virtual float GetVirtualZ() = 0;
    virtual void UpdateTargeting() = 0;
    virtual void HandleOnBeamProgress(platform::Vec3 worldHeadPosition, platform::Vec3 worldTailPosition) {
        (void)worldHeadPosition;
        (void)worldTailPosition;
    }

private:
    void Begin(std::shared_ptr<BaseArtilleryBeamWeaponController> self);
    void SpawnBeamWeapon();
    void ConfigureBeamWeapon();
    void HandleOnBeamComplete();
    void HandleBeamProgress(platform::Vec3 head, platform::Vec3 tail);
    void HandleOnGameSessionPropertyChanged(void* sender, const velmo::BindingEventArgs& args);
    void DetachBeam(BeamWeapon* beam);

    std::shared_ptr<kvo::zeph::BeamWeaponSession> m_BeamWeaponSession;
    platform::Ref<BeamWeapon> m_BeamWeapon;
    uint32_t m_BeamSessionUID = 0;
    platform::Ref<kvo::zeph::Boss> m_Boss;
    float m_SpawnDelay = 0.0f;
    uint32_t m_GameTimerID = 0;
    std::shared_ptr<velmo::BindingHelper> m_GameSessionBindings;
    std::shared_ptr<BaseArtilleryBeamWeaponController> m_Self;
};

}  // namespace kvo::zeph
