#pragma once
// The play-in and play-out motion of the generic dialog and the dialogs built like it: the dark
// background fades, and 0.12 s later the panel fades in while popping from a smaller scale (or
// fades out and shrinks before the background goes).
#include <functional>

#include "platform/tween/sequence.hpp"

namespace platform {
class Trackable;
}
namespace platform::ui {
class CanvasGroup;
}

namespace kvo::zeph::detail {

struct DialogTransitionTiming {
    float Insert;
    float Duration;
    float PopScale;
    float BackgroundAlpha;
};

// Background to its alpha, then at Insert the panel from alpha 0 and PopScale to 1 (back-out).
// A missing group still takes its time, so the completion keeps its timing. The sequence dies
// with `owner`.
platform::tween::Sequence BuildDialogPlayIn(const platform::Trackable* owner,
                                            platform::ui::CanvasGroup* background,
                                            platform::ui::CanvasGroup* panel,
                                            const DialogTransitionTiming& timing,
                                            std::function<void()> onComplete);
// Panel from alpha 1 to 0 and scale 1 to PopScale (back-in), at Insert the background to 0.
platform::tween::Sequence BuildDialogPlayOut(const platform::Trackable* owner,
                                             platform::ui::CanvasGroup* background,
                                             platform::ui::CanvasGroup* panel,
                                             const DialogTransitionTiming& timing,
                                             std::function<void()> onComplete);

}  // namespace kvo::zeph::detail
