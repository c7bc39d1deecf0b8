/*
 * Composes the opening and closing motion of a dialog as one tween sequence each, from a
 * background fade and a panel fade with a scale pop. Opening starts with the background and
 * closing with the panel, and the other part joins at the Insert time. Both sequences are tied to
 * the owner and report their end through onComplete.
 */
#include "app/dialogs/detail/dialog_transitions.hpp"

#include <utility>

#include "platform/core/trackable.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/tweens.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph::detail {

namespace {

namespace tween = platform::tween;
using platform::ui::CanvasGroup;

// From the current alpha; without a group a tween that only takes the time.
tween::Tween BackgroundFade(CanvasGroup* group, float end, float duration) {
    if (!group) return tween::to([] { return 0.0f; }, [](float) {}, 0.0f, duration);
    return platform::ui::tweenAlpha(group, end, duration).ease(tween::Ease::InOutQuad);
}

}  // namespace

tween::Sequence BuildDialogPlayIn(const platform::Trackable* owner, CanvasGroup* background,
                                  CanvasGroup* panel, const DialogTransitionTiming& timing,
                                  std::function<void()> onComplete) {
    tween::Sequence sequence = tween::sequence();
    // The background starts at time 0 and the panel at Insert, so they overlap. With Insert 0.12
    // and Duration 0.3, the background runs from 0 to 0.3 s and the panel from 0.12 to 0.42 s.
    sequence.append(BackgroundFade(background, timing.BackgroundAlpha, timing.Duration));
    SequenceExtensions::InsertFadeIn(sequence, timing.Insert, panel, true, timing.Duration, timing.PopScale);
    sequence.target(owner).onComplete(std::move(onComplete));
    return sequence;
}

tween::Sequence BuildDialogPlayOut(const platform::Trackable* owner, CanvasGroup* background,
                                   CanvasGroup* panel, const DialogTransitionTiming& timing,
                                   std::function<void()> onComplete) {
    tween::Sequence sequence = tween::sequence();
    SequenceExtensions::AppendFadeOut(sequence, panel, true, timing.Duration, timing.PopScale);
    // Insert is a time from the start of the sequence, not a gap after the panel's fade, so the
    // background begins to go while the panel is still fading whenever Insert is below Duration.
    sequence.insert(timing.Insert, BackgroundFade(background, 0.0f, timing.Duration));
    sequence.target(owner).onComplete(std::move(onComplete));
    return sequence;
}

}  // namespace kvo::zeph::detail
