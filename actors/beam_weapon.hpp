#pragma once
// A boss's artillery beam: a stream of pooled part visuals that leaves the emitter, flies toward
// the target point and is culled part by part at the culling distance, so that it grows, travels
// and ends. The controller that spawned it feeds its spawn point, target and depth through the
// session's callbacks and follows its progress.
#include <memory>
#include <stack>
#include <vector>

#include "actors/abstract_actor.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class BeamWeaponPartVisual;
class BeamWeaponSession;

class BeamWeapon : public AbstractActor {
public:
    // The emitter and its aiming pivot, set by the template; Visual points along its local +z.
    platform::Ref<platform::Transform> Position;
    platform::Ref<platform::Transform> Orientation;

    platform::Event<> OnBeamComplete;
    platform::Event<> OnBeamEmissionStart;
    platform::Event<> OnBeamEmissionComplete;
    // Every frame while the beam exists: the world head and tail of the stream.
    platform::Event<platform::Vec3, platform::Vec3> OnBeamProgress;

    ActorType Type() const override { return ActorType::BOSS_BEAM_WEAPON; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    // A beam whose lifetime target or part lengths are not above 0 would never end: it is refused
    // with std::invalid_argument naming its definition, before the beam changes.
    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;
    void UpdateSelf(float deltaTime) override;

    kvo::zeph::BeamWeaponSession* BeamWeaponSession() const { return m_BeamWeaponSession.get(); }
    bool IsEmitting() const { return m_IsEmitting; }
    float LifetimeLength() const { return m_LifetimeLength; }
    float VisibleLength() const { return m_VisibleLength; }
    float TailEnd() const { return m_TailEnd; }
    // The parts present, oldest first.
    std::vector<BeamWeaponPartVisual*> Parts() const;

    void UpdateTargeting();
    void GenerateNewPart();
    // Every part visual back to its pool.
    void CleanUpVisuals();

protected:
    void DisposeSelf() override;

private:
    void ClearEvents();

    std::shared_ptr<kvo::zeph::BeamWeaponSession> m_BeamWeaponSession;
    float m_LifetimeLength = 0.0f;
    float m_VisibleLength = 0.0f;
    float m_TailEnd = 0.0f;
    std::vector<platform::Ref<BeamWeaponPartVisual>> m_Parts;
    std::stack<int32_t> m_PendingCulledParts;
    platform::Vec3 m_Target = platform::Vec3(0.0f);
    float m_RotationZ = 0.0f;
    bool m_IsEmitting = false;
};

}  // namespace kvo::zeph
