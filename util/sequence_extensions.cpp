#include "util/sequence_extensions.hpp"

#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas_group.hpp"

namespace kvo::zeph {

namespace {

using platform::tween::Ease;
using platform::tween::Tween;

// A tween that only takes the time.
Tween Wait(float time) {
    return platform::tween::to([] { return 0.0f; }, [](float) {}, 0.0f, time);
}

Tween Alpha(platform::ui::CanvasGroup* group, float from, float to, float time) {
    platform::Ref<platform::ui::CanvasGroup> ref(group);
    return platform::tween::to([from] { return from; },
                               [ref](float alpha) {
                                   if (platform::ui::CanvasGroup* live = ref.get()) live->setAlpha(alpha);
                               },
                               to, time)
        .ease(Ease::InOutQuad)
        .target(group);
}

Tween Scale(platform::ui::CanvasGroup* group, float from, float to, float time, Ease ease) {
    platform::Ref<platform::ui::CanvasGroup> ref(group);
    return platform::tween::to([from] { return platform::Vec3(from); },
                               [ref](platform::Vec3 scale) {
                                   if (platform::ui::CanvasGroup* live = ref.get())
                                       live->object().transform().setLocalScale(scale);
                               },
                               platform::Vec3(to), time)
        .ease(ease)
        .target(group);
}

}  // namespace

platform::tween::Sequence& SequenceExtensions::InsertFadeIn(platform::tween::Sequence& sequence,
                                                            float startTime,
                                                            platform::ui::CanvasGroup* canvasGroup,
                                                            bool easeBack, float time, float scale) {
    if (!canvasGroup) {
        sequence.insert(startTime, Wait(time));
        return sequence;
    }
    sequence.insert(startTime, Alpha(canvasGroup, 0.0f, 1.0f, time));
    sequence.join(Scale(canvasGroup, scale, 1.0f, time, easeBack ? Ease::OutBack : Ease::OutQuad));
    return sequence;
}

platform::tween::Sequence& SequenceExtensions::AppendFadeOut(platform::tween::Sequence& sequence,
                                                             platform::ui::CanvasGroup* canvasGroup,
                                                             bool easeBack, float time, float scale) {
    if (!canvasGroup) {
        sequence.append(Wait(time));
        return sequence;
    }
    sequence.append(Alpha(canvasGroup, 1.0f, 0.0f, time));
    sequence.join(Scale(canvasGroup, 1.0f, scale, time, easeBack ? Ease::InBack : Ease::InQuad));
    return sequence;
}

}  // namespace kvo::zeph
