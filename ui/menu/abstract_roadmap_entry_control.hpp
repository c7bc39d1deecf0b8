#pragma once
// Base of the roadmap's rows: each starts transparent and lowered, and rises into place when the
// modal plays its rows in one after another.
#include "app/screens/abstract_zeph_sub_view.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class AbstractRoadmapEntryControl : public AbstractZEPHSubView {
public:
    static constexpr float FADE_DURATION = 0.4f;
    static constexpr float SLIDE_AMOUNT = 40.0f;

    platform::tween::Sequence FadeSequence;

    // After the delay: alpha to 1 and up by SLIDE_AMOUNT, both over FADE_DURATION.
    virtual void PlayIn(float delay);

protected:
    AbstractRoadmapEntryControl() = default;
    explicit AbstractRoadmapEntryControl(platform::Hooks hooks) : AbstractZEPHSubView(hooks) {}

    // Alpha 0 and lowered by SLIDE_AMOUNT, ready for PlayIn.
    void PrepareForPlayIn();
    void DisposeSelf() override;
};

}  // namespace kvo::zeph
