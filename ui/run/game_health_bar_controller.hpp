#pragma once
// One health bar of the in-run screen, driven by a fraction of health (0 to 1). The fill jumps to
// the new width at once; a ghost fill behind it stays at the old width for a second and then
// shrinks to the new one; a glow flashes on every change and keeps pulsing while the fraction is
// critically low. Its motions follow the run clock, so they stand still while the run is paused.
#include <memory>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace kvo::zeph {

class GameHealthBarController : public velmo::VAbstractDisposable {
public:
    enum class DepletionType : int32_t {
        LEFT_TO_RIGHT = 0,  // the left end moves right, the right end stays
        RIGHT_TO_LEFT = 1,  // the right end moves left, the left end stays
    };

    static constexpr float BASE_DURATION = 1.0f;
    static constexpr float HEALTH_MIN_CHECK = 0.05f;
    static constexpr float HEALTH_PULSE_DURATION = 0.3f;
    static constexpr platform::Vec2 HEALTH_BAR_ANCHOR_MAX{0.0f, 0.5f};

    GameHealthBarController(platform::ui::RectTransform* healthFill,
                            platform::ui::RectTransform* healthFillAnim,
                            platform::ui::CanvasGroup* healthFillGlow, DepletionType depletionType);

    static std::shared_ptr<GameHealthBarController> CreateLeftToRightDepletionBar(
        platform::ui::RectTransform* healthFill, platform::ui::RectTransform* healthFillAnim,
        platform::ui::CanvasGroup* healthFillGlow);
    static std::shared_ptr<GameHealthBarController> CreateRightToLeftDepletionBar(
        platform::ui::RectTransform* healthFill, platform::ui::RectTransform* healthFillAnim,
        platform::ui::CanvasGroup* healthFillGlow);

    void UpdateHealthToPercentage(float fraction);
    // Above 0 and at most HEALTH_MIN_CHECK.
    bool IsHealthInCriticalRange() const;
    // The fill's size and, for LEFT_TO_RIGHT, its position for the current fraction.
    void UpdateActualFill();

    float NormalizedPercentage() const { return m_NormalizedPercentage; }
    float FullHealthBarWidth() const { return m_FullHealthBarWidth; }

protected:
    void DisposeSelf() override;

private:
    void Init();
    platform::Vec2 TargetSize() const;
    platform::Vec3 UpdatedPosition() const;
    void UpdateGhost();
    void UpdateGlow();

    platform::Ref<platform::ui::RectTransform> m_HealthFill;
    platform::Ref<platform::ui::RectTransform> m_HealthFillAnim;
    platform::Ref<platform::ui::CanvasGroup> m_HealthFillGlow;
    DepletionType m_depletionType;
    float m_FullHealthBarWidth = 0.0f;
    float m_InitialHealthBarLocalX = 0.0f;
    float m_NormalizedPercentage = 1.0f;
    platform::tween::Sequence m_HealthSequence;
    platform::tween::Sequence m_HealthGlowSequence;
};

}  // namespace kvo::zeph
