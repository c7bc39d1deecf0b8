#pragma once
// UI tween shortcuts. Each makes its component the tween's target, so the tween dies silently with
// its object. A null or destroyed component makes no tween (an empty handle) and logs a warning.
#include "platform/math/color.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/tween.hpp"

namespace platform::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;

tween::Tween tweenAlpha(CanvasGroup* group, float end, float duration);
tween::Tween tweenAlpha(Graphic* graphic, float end, float duration);
tween::Tween tweenColor(Graphic* graphic, Color end, float duration);
tween::Tween tweenAnchored(RectTransform* rt, Vec2 end, float duration);
tween::Tween tweenAnchoredX(RectTransform* rt, float end, float duration);
tween::Tween tweenAnchoredY(RectTransform* rt, float end, float duration);
tween::Tween tweenSizeDelta(RectTransform* rt, Vec2 end, float duration);
tween::Tween tweenAnchorMax(RectTransform* rt, Vec2 end, float duration);
tween::Tween tweenFillAmount(Image* image, float end, float duration);
tween::Tween tweenNormalizedPosition(ScrollRect* scroll, Vec2 end, float duration);
tween::Tween tweenHorizontalNormalizedPosition(ScrollRect* scroll, float end, float duration);
tween::Tween tweenVerticalNormalizedPosition(ScrollRect* scroll, float end, float duration);

}  // namespace platform::ui
