/*
 * Hides and lowers a roadmap row, then fades and slides it back after a delay. PrepareForPlayIn
 * has to run once before each PlayIn, because the slide's goal is worked out from the row's
 * position at the time of the call: y 100 is lowered to 60 and rises to 100.
 */
#include "ui/menu/abstract_roadmap_entry_control.hpp"

#include "platform/core/object.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/tweens.hpp"

namespace kvo::zeph {

namespace tw = platform::tween;

void AbstractRoadmapEntryControl::PrepareForPlayIn() {
    if (m_RootGroup) m_RootGroup->setAlpha(0.0f);
    platform::Transform& transform = sceneObject().transform();
    platform::Vec3 position = transform.localPosition();
    position.y -= SLIDE_AMOUNT;
    transform.setLocalPosition(position);
}

void AbstractRoadmapEntryControl::PlayIn(float delay) {
    // Stops an earlier run so that two sequences do not move the same row.
    FadeSequence.kill();
    FadeSequence = tw::sequence();
    FadeSequence.target(this);
    FadeSequence.appendInterval(delay);
    platform::Transform& transform = sceneObject().transform();
    if (m_RootGroup)
        FadeSequence.append(
            platform::ui::tweenAlpha(m_RootGroup.get(), 1.0f, FADE_DURATION).ease(tw::Ease::OutQuad));
    else
        FadeSequence.appendInterval(FADE_DURATION);
    // Inserted at the delay to start together with the fade: a delay of 0.2 runs both from 0.2 to
    // 0.6 s.
    FadeSequence.insert(delay,
                        tw::localMoveY(&transform, transform.localPosition().y + SLIDE_AMOUNT, FADE_DURATION)
                            .ease(tw::Ease::OutQuad));
}

void AbstractRoadmapEntryControl::DisposeSelf() {
    FadeSequence.kill();
    AbstractZEPHSubView::DisposeSelf();
}

}  // namespace kvo::zeph
