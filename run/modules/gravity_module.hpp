#pragma once
// Vertical motion onto the ground. A landing settles one frame later in the normal update, when
// OnGrounded is raised; setting a velocity or acceleration cancels a landing still pending.
#include <memory>

#include "platform/core/event.hpp"
#include "run/modules/abstract_module.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class GravityModule : public AbstractModule {
public:
    ModuleSlot Slot() const override { return ModuleSlot::GRAVITY; }
    static constexpr float SOFT_GROUNDED_THRESHOLD = 0.15f;
    static constexpr const char* GROUNDED_DELAY_NAME = "Gravity Grounded Delay";

    GravityModule() : AbstractModule(true) {}
    ~GravityModule() override;

    platform::Event<> OnGrounded;
    platform::Event<> OnSoftGrounded;

    bool IsGrounded() const { return m_IsGrounded; }
    bool IsSoftGrounded() const { return m_IsSoftGrounded; }
    float AccelerationY() const { return m_AccelerationY; }
    void SetAccelerationY(float value);
    float VelocityY() const { return m_VelocityY; }
    void SetVelocityY(float value);
    bool IsFallingDown() const { return m_VelocityY < 0.0f; }
    bool IsEnabled() const { return m_IsEnabled; }
    void SetIsEnabled(bool value) { m_IsEnabled = value; }
    bool HasPendingGrounding() const { return m_DelayedSetGrounded != nullptr; }

    // Grounded and enabled, with the run's gravity; velocity and a pending landing stay.
    void Init(AbstractActor* actor) override;
    void UpdateModule(float deltaTime) override;
    // Cancels a pending landing.
    void DisposeDelayedSetGrounded();

protected:
    void DisposeSelf() override;

private:
    float GroundHeight() const;
    void SetGrounded(float groundHeight);

    bool m_IsGrounded = true;
    bool m_IsSoftGrounded = true;
    float m_AccelerationY = 0.0f;
    float m_VelocityY = 0.0f;
    bool m_IsEnabled = true;
    std::shared_ptr<velmo::UpdateHandle> m_DelayedSetGrounded;
};

}  // namespace kvo::zeph
