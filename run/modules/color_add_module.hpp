#pragma once
// The additive tint of one actor, animated by one tween sequence at a time on the run clock. A new
// pulse or flash clears the tint and replaces the running one.
#include <functional>
#include <memory>

#include "platform/math/color.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/sequence.hpp"
#include "run/modules/abstract_module.hpp"

namespace kvo::zeph {

class ColorAddProperty;

class ColorAddModule : public AbstractModule {
public:
    ModuleSlot Slot() const override { return ModuleSlot::COLOR_ADD; }
    static inline const platform::Color DEFAULT_COLOR{1.0f, 1.0f, 1.0f, 0.0f};

    ~ColorAddModule() override;

    // A new property over the actor's renderers; the tint cleared.
    void Init(AbstractActor* actor) override;

    void SetColor(const platform::Color& color);
    void ClearColor() { SetColor(DEFAULT_COLOR); }
    // The colour at once, held for duration seconds, then cleared.
    void PulseColor(const platform::Color& color, float duration);
    void PulseColor(const platform::Color& color, float easeInTime, platform::tween::Ease inEase,
                    float holdDuration, float easeOutTime, platform::tween::Ease outEase);
    // flashCount flashes over duration seconds; fade is the flash ease's period.
    void FlashColor(const platform::Color& color, float duration, int flashCount, float fade,
                    std::function<void()> onCompleteCallback = {});

    bool IsAnimating() const { return m_ColorSequence.isActive(); }
    const std::shared_ptr<ColorAddProperty>& Property() const { return m_Property; }

protected:
    void DisposeSelf() override;

private:
    void StopSequence();
    void FinishSequence();

    std::shared_ptr<ColorAddProperty> m_Property;
    platform::tween::Sequence m_ColorSequence;
};

}  // namespace kvo::zeph
