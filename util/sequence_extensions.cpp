/*
 * Builds tweens for fades, pulses and number rolls and adds them to the caller's sequence. The
 * Insert methods wrap their Append counterpart in a nested sequence through InsertNested, so the
 * motion itself is defined once, in Append or in the shared Fade. The setters run long after these
 * calls have returned, so they hold a Ref to the target and copies of the values, and skip the
 * write when the Ref yields null. A null target is replaced by waits of equal length, which keeps
 * the timing of later steps unchanged.
 */
#include "util/sequence_extensions.hpp"

#include <cmath>
#include <limits>

#include "framework/util/graphic_extensions.hpp"
#include "platform/base/format.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

namespace {

using platform::tween::Ease;
using platform::tween::Sequence;
using platform::tween::Tween;
using platform::ui::CanvasGroup;
using platform::ui::Graphic;
using platform::ui::Text;

// A tween that only takes the time.
Tween Wait(float time) {
    // Runs from 0 to 0 into an empty setter, so a step appended after it starts when it would have
    // with a real target.
    return platform::tween::to([] { return 0.0f; }, [](float) {}, 0.0f, time);
}

// The two overloads let the one DoFade template serve both target types.
void WriteAlpha(CanvasGroup& group, float alpha) {
    group.setAlpha(alpha);
}
void WriteAlpha(Graphic& graphic, float alpha) {
    velmo::util::GraphicExtensions::SetAlpha(graphic, alpha);
}

// The getter returns the given start instead of reading the target, so a fade in begins at alpha 0
// even if the target is already visible.
template <typename Target>
Tween DoFade(Target* target, float start, float end, float time) {
    platform::Ref<Target> ref(target);
    return platform::tween::to([start] { return start; },
                               [ref](float alpha) {
                                   if (Target* live = ref.get()) WriteAlpha(*live, alpha);
                               },
                               end, time)
        .ease(Ease::InOutQuad)
        .target(target);
}

// Sets no ease; Fade and AppendPulse chain their own. One value goes to all three axes, so a
// non-uniform local scale is overwritten.
Tween DoScale(platform::Transform* transform, float start, float end, float time) {
    platform::Ref<platform::Transform> ref(transform);
    return platform::tween::to([start] { return start; },
                               [ref](float scale) {
                                   if (platform::Transform* live = ref.get())
                                       live->setLocalScale(platform::Vec3(scale));
                               },
                               end, time)
        .target(transform);
}

// The fade is appended and the scale joined to it, in that order, so both run over the same time.
// Joining first would tie the scale to whatever step came before.
template <typename Target>
void Fade(Sequence& sequence, Target* target, bool fadeIn, bool easeBack, float time, float scale) {
    // Must come before target->object() is read below.
    if (!target) {
        sequence.append(Wait(time));
        return;
    }
    platform::Transform* transform = &target->object().transform();
    if (fadeIn) {
        sequence.append(DoFade(target, 0.0f, 1.0f, time));
        // With the defaults, scale goes from 0.8 to 1 in 0.35 seconds. The back ease overshoots 1
        // before it settles.
        sequence.join(DoScale(transform, scale, 1.0f, time).ease(easeBack ? Ease::OutBack : Ease::OutQuad));
    } else {
        sequence.append(DoFade(target, 1.0f, 0.0f, time));
        // Mirrors the fade in: the back ease first grows slightly above 1, then shrinks to the
        // given scale.
        sequence.join(DoScale(transform, 1.0f, scale, time).ease(easeBack ? Ease::InBack : Ease::InQuad));
    }
}

// The fill runs at once and before the insert, so callers may capture by reference, and the nested
// sequence is complete when it is placed. Appends inside it count from its own zero: at startTime
// 2, a default pulse turns at 2.15 and ends at 2.3.
template <typename Fill>
void InsertNested(Sequence& sequence, float startTime, Fill fill) {
    Sequence nested = platform::tween::sequence();
    fill(nested);
    sequence.insert(startTime, nested);
}

// Nearest whole number, halves to even, held inside the 64-bit range.
int64_t RoundToInt64(float value) {
    // NaN would fail both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const float rounded = std::nearbyint(value);
    // The bound is 2^63, one above the largest int64_t, which a float cannot represent. Testing
    // with >= therefore catches the first float that would overflow the cast.
    if (rounded >= 9.2233720368547758e18f) return std::numeric_limits<int64_t>::max();
    if (rounded <= -9.2233720368547758e18f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(rounded);
}

void SetNumberText(Text& label, int64_t value, bool useFormat) {
    label.setText(useFormat ? QuantityUtil::FormatQuantityLongForm(value) : std::to_string(value));
}

// The format does the rounding here: "{0:0}/10" with 7.4 shows 7/10.
void SetNumberText(Text& label, float value, const std::string& format) {
    label.setText(platform::base::format(QuantityUtil::CurrentCulture(), format, value));
}

}  // namespace

void SequenceExtensions::InsertFadeIn(Sequence& sequence, float startTime, CanvasGroup* canvasGroup,
                                      bool easeBack, float time, float scale) {
    InsertNested(sequence, startTime,
                 [&](Sequence& nested) { AppendFadeIn(nested, canvasGroup, easeBack, time, scale); });
}

// A bare nullptr fits this overload and the canvas group one equally and does not compile; pass a
// typed pointer.
void SequenceExtensions::InsertFadeIn(Sequence& sequence, float startTime, Graphic* graphic, bool easeBack,
                                      float time, float scale) {
    InsertNested(sequence, startTime,
                 [&](Sequence& nested) { AppendFadeIn(nested, graphic, easeBack, time, scale); });
}

void SequenceExtensions::AppendFadeIn(Sequence& sequence, CanvasGroup* canvasGroup, bool easeBack, float time,
                                      float scale) {
    Fade(sequence, canvasGroup, true, easeBack, time, scale);
}

void SequenceExtensions::AppendFadeIn(Sequence& sequence, Graphic* graphic, bool easeBack, float time,
                                      float scale) {
    Fade(sequence, graphic, true, easeBack, time, scale);
}

void SequenceExtensions::InsertFadeOut(Sequence& sequence, float startTime, CanvasGroup* canvasGroup,
                                       bool easeBack, float time, float scale) {
    InsertNested(sequence, startTime,
                 [&](Sequence& nested) { AppendFadeOut(nested, canvasGroup, easeBack, time, scale); });
}

void SequenceExtensions::InsertFadeOut(Sequence& sequence, float startTime, Graphic* graphic, bool easeBack,
                                       float time, float scale) {
    InsertNested(sequence, startTime,
                 [&](Sequence& nested) { AppendFadeOut(nested, graphic, easeBack, time, scale); });
}

void SequenceExtensions::AppendFadeOut(Sequence& sequence, CanvasGroup* canvasGroup, bool easeBack,
                                       float time, float scale) {
    Fade(sequence, canvasGroup, false, easeBack, time, scale);
}

void SequenceExtensions::AppendFadeOut(Sequence& sequence, Graphic* graphic, bool easeBack, float time,
                                       float scale) {
    Fade(sequence, graphic, false, easeBack, time, scale);
}

void SequenceExtensions::InsertPulse(Sequence& sequence, float startTime, platform::Transform* transform,
                                     float time, float scale) {
    InsertNested(sequence, startTime, [&](Sequence& nested) { AppendPulse(nested, transform, time, scale); });
}

void SequenceExtensions::AppendPulse(Sequence& sequence, platform::Transform* transform, float time,
                                     float scale) {
    // The defaults give two legs of 0.15 seconds, 1 to 1.12 and back.
    const float half = time * 0.5f;
    if (!transform) {
        sequence.append(Wait(half));
        sequence.append(Wait(half));
        return;
    }
    sequence.append(DoScale(transform, 1.0f, scale, half).ease(Ease::OutQuad));
    // Starts from the value the first leg ends on, so the scale does not jump at the turn.
    sequence.append(DoScale(transform, scale, 1.0f, half).ease(Ease::InQuad));
}

void SequenceExtensions::InsertNumberRoll(Sequence& sequence, float startTime, Text* label, int64_t start,
                                          int64_t end, bool useFormat, bool linear, float time) {
    InsertNested(sequence, startTime, [&](Sequence& nested) {
        AppendNumberRoll(nested, label, start, end, useFormat, linear, time);
    });
}

void SequenceExtensions::AppendNumberRoll(Sequence& sequence, Text* label, int64_t start, int64_t end,
                                          bool useFormat, bool linear, float time) {
    if (!label) {
        sequence.append(Wait(time));
        return;
    }
    platform::Ref<Text> ref(label);
    // The tween runs on floats, so large counts lose digits on the way: 16777217 becomes 16777216.
    // That is why onComplete captures the integer end and not the float.
    const float from = static_cast<float>(start);
    sequence.append(platform::tween::to([from] { return from; },
                                        [ref, useFormat](float value) {
                                            if (Text* live = ref.get())
                                                SetNumberText(*live, RoundToInt64(value), useFormat);
                                        },
                                        static_cast<float>(end), time)
                        .ease(linear ? Ease::Linear : Ease::OutCubic)
                        .target(label)
                        // Beyond 24 bits a float misses the end value; the last text is exact.
                        .onComplete([ref, end, useFormat] {
                            if (Text* live = ref.get()) SetNumberText(*live, end, useFormat);
                        }));
}

void SequenceExtensions::InsertNumberRoll(Sequence& sequence, float startTime, Text* label, float start,
                                          float end, const std::string& format, bool linear, float time) {
    InsertNested(sequence, startTime, [&](Sequence& nested) {
        AppendNumberRoll(nested, label, start, end, format, linear, time);
    });
}

void SequenceExtensions::AppendNumberRoll(Sequence& sequence, Text* label, float start, float end,
                                          const std::string& format, bool linear, float time) {
    if (!label) {
        sequence.append(Wait(time));
        return;
    }
    platform::Ref<Text> ref(label);
    // The format is captured by copy because the caller's string may be gone when the tween runs.
    // No closing write is needed, since end is already a float and is passed on unconverted.
    sequence.append(platform::tween::to([start] { return start; },
                                        [ref, format](float value) {
                                            if (Text* live = ref.get()) SetNumberText(*live, value, format);
                                        },
                                        end, time)
                        .ease(linear ? Ease::Linear : Ease::OutCubic)
                        .target(label));
}

}  // namespace kvo::zeph
