#pragma once
// Fade-and-pop steps for tween sequences: a canvas group fades in while it scales up to 1, or
// fades out while it scales down. Without a canvas group the step only takes its time, so the
// sequence keeps its length.
#include "platform/tween/sequence.hpp"

namespace platform::ui {
class CanvasGroup;
}

namespace kvo::zeph {

class SequenceExtensions {
public:
    SequenceExtensions() = delete;

    // At startTime: alpha 0 to 1 over `time` (in-out quadratic), joined with a scale from `scale`
    // to 1 (overshooting back-out when easeBack, else quadratic out).
    static platform::tween::Sequence& InsertFadeIn(platform::tween::Sequence& sequence, float startTime,
                                                   platform::ui::CanvasGroup* canvasGroup, bool easeBack,
                                                   float time, float scale);
    // At the end: alpha 1 to 0 over `time` (in-out quadratic), joined with a scale from 1 to
    // `scale` (anticipating back-in when easeBack, else quadratic in).
    static platform::tween::Sequence& AppendFadeOut(platform::tween::Sequence& sequence,
                                                    platform::ui::CanvasGroup* canvasGroup, bool easeBack,
                                                    float time, float scale);
};

}  // namespace kvo::zeph
