#pragma once
// The standard motions of the screens, added to a tween sequence the caller owns: a fade of a
// canvas group or graphic joined with a uniform scale, a scale pulse and a number roll in a text.
// Every tween writes its given start value first, never the property's current one. An Insert
// builds its steps in a nested sequence placed at startTime, so they start together. A missing
// target only takes the step's time.
#include <cstdint>
#include <string>

#include "platform/tween/sequence.hpp"

namespace platform {
class Transform;
}
namespace platform::ui {
class CanvasGroup;
class Graphic;
class Text;
}  // namespace platform::ui

namespace kvo::zeph {

class SequenceExtensions {
public:
    SequenceExtensions() = delete;

    static constexpr float FADE_TIME = 0.35f;
    static constexpr float FADE_SCALE = 0.8f;
    static constexpr float PULSE_TIME = 0.3f;
    static constexpr float PULSE_SCALE = 1.12f;
    static constexpr float NUMBER_ROLL_TIME = 0.8f;

    // Alpha 0 to 1 (in-out quadratic) joined with a scale from `scale` to 1 (back-out when
    // easeBack, else quadratic out).
    static void InsertFadeIn(platform::tween::Sequence& sequence, float startTime,
                             platform::ui::CanvasGroup* canvasGroup, bool easeBack = false,
                             float time = FADE_TIME, float scale = FADE_SCALE);
    static void InsertFadeIn(platform::tween::Sequence& sequence, float startTime,
                             platform::ui::Graphic* graphic, bool easeBack = false, float time = FADE_TIME,
                             float scale = FADE_SCALE);
    static void AppendFadeIn(platform::tween::Sequence& sequence, platform::ui::CanvasGroup* canvasGroup,
                             bool easeBack = false, float time = FADE_TIME, float scale = FADE_SCALE);
    static void AppendFadeIn(platform::tween::Sequence& sequence, platform::ui::Graphic* graphic,
                             bool easeBack = false, float time = FADE_TIME, float scale = FADE_SCALE);
    // Alpha 1 to 0 (in-out quadratic) joined with a scale from 1 to `scale` (back-in when
    // easeBack, else quadratic in).
    static void InsertFadeOut(platform::tween::Sequence& sequence, float startTime,
                              platform::ui::CanvasGroup* canvasGroup, bool easeBack = false,
                              float time = FADE_TIME, float scale = FADE_SCALE);
    static void InsertFadeOut(platform::tween::Sequence& sequence, float startTime,
                              platform::ui::Graphic* graphic, bool easeBack = false, float time = FADE_TIME,
                              float scale = FADE_SCALE);
    static void AppendFadeOut(platform::tween::Sequence& sequence, platform::ui::CanvasGroup* canvasGroup,
                              bool easeBack = false, float time = FADE_TIME, float scale = FADE_SCALE);
    static void AppendFadeOut(platform::tween::Sequence& sequence, platform::ui::Graphic* graphic,
                              bool easeBack = false, float time = FADE_TIME, float scale = FADE_SCALE);
    // Scale 1 to `scale` in half the time (quadratic out), then back to 1 (quadratic in).
    static void InsertPulse(platform::tween::Sequence& sequence, float startTime,
                            platform::Transform* transform, float time = PULSE_TIME,
                            float scale = PULSE_SCALE);
    static void AppendPulse(platform::tween::Sequence& sequence, platform::Transform* transform,
                            float time = PULSE_TIME, float scale = PULSE_SCALE);
    // Rolls the label from start to end (linear, else cubic out), each value rounded half to even
    // and written in the long form when useFormat, else as plain digits; it ends on `end` exactly.
    static void InsertNumberRoll(platform::tween::Sequence& sequence, float startTime,
                                 platform::ui::Text* label, int64_t start, int64_t end,
                                 bool useFormat = false, bool linear = true, float time = NUMBER_ROLL_TIME);
    static void AppendNumberRoll(platform::tween::Sequence& sequence, platform::ui::Text* label,
                                 int64_t start, int64_t end, bool useFormat = false, bool linear = true,
                                 float time = NUMBER_ROLL_TIME);
    // The same with each value written through the composite format ("{0:0}/10").
    static void InsertNumberRoll(platform::tween::Sequence& sequence, float startTime,
                                 platform::ui::Text* label, float start, float end, const std::string& format,
                                 bool linear = true, float time = NUMBER_ROLL_TIME);
    static void AppendNumberRoll(platform::tween::Sequence& sequence, platform::ui::Text* label, float start,
                                 float end, const std::string& format, bool linear = true,
                                 float time = NUMBER_ROLL_TIME);
    // A literal format would otherwise pick the integer roll (a pointer converts to bool).
    static void InsertNumberRoll(platform::tween::Sequence& sequence, float startTime,
                                 platform::ui::Text* label, float start, float end, const char* format,
                                 bool linear = true, float time = NUMBER_ROLL_TIME) {
        InsertNumberRoll(sequence, startTime, label, start, end, std::string(format), linear, time);
    }
    static void AppendNumberRoll(platform::tween::Sequence& sequence, platform::ui::Text* label, float start,
                                 float end, const char* format, bool linear = true,
                                 float time = NUMBER_ROLL_TIME) {
        AppendNumberRoll(sequence, label, start, end, std::string(format), linear, time);
    }
};

}  // namespace kvo::zeph
