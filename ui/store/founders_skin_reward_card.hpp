#pragma once
// The founders gift: the lead character's "Studio Glow" skin with one claim button. Claiming
// grants the skin at once (once per card), then the panel fades out and OnDone is raised.
#include <cstdint>
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class FoundersSkinRewardCardItem;

class FoundersSkinRewardCard : public velmo::VBehaviour {
public:
    static constexpr float PULSE_IN_SCALE = 0.95f;
    static constexpr float PULSE_OUT_SCALE = 1.05f;
    static constexpr float PULSE_DURATION = 0.5f;
    static constexpr float RAY_ROTATION_SPEED = -50.0f;
    static constexpr const char* FOUNDERS_SKIN_ID = "nubbo_studio_glow";

    platform::Ref<platform::ui::Text> m_HeaderText;
    platform::Ref<platform::ui::CanvasGroup> m_CanvasGroup;
    platform::Ref<platform::ui::Text> m_DefinitionText;
    platform::Ref<platform::ui::Text> m_BtnText;
    platform::Ref<FoundersSkinRewardCardItem> m_RewardCardItem;
    platform::Ref<SFXButton> m_CollectBtn;
    platform::Ref<platform::Object> m_Rays;
    platform::Ref<platform::render::ParticleSystem> m_GlowParticles;

    // Raised once the panel has faded out after the claim.
    platform::Event<> OnDone;

    void Init();
    // Raises OnDone.
    void Complete() { OnDone.raise(); }

    // Kept for the shared card shape; never set, they read 0.
    int32_t CurrentDay() const { return m_CurrentDay; }
    int32_t VuzezEdirReward() const { return m_VuzezEdirReward; }

protected:
    void DisposeSelf() override;

private:
    void HandleClaimPressed();
    void KillPulse();

    int32_t m_CurrentDay = 0;
    int32_t m_VuzezEdirReward = 0;
    int32_t m_VuzezEdirAdReward = 0;
    bool m_WasInitialAwarded = false;
    platform::tween::Sequence m_PulseSequence;
    platform::tween::Tween m_PanelFade;
    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
};

}  // namespace kvo::zeph
