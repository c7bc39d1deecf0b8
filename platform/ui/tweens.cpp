#include "platform/ui/tweens.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"

namespace platform::ui {

namespace {

bool usable(const Component* c, const char* what) {
    if (c && !c->isDestroyed()) return true;
    log::warning(std::string("[Platform UI] - ") + what + ": the component is " + (c ? "destroyed" : "null") +
                 "; no tween made");
    return false;
}

template <typename T, typename G, typename S>
tween::Tween make(const Component* target, const char* what, G get, S set, T end, float duration) {
    if (!usable(target, what)) return {};
    tween::Tween t =
        tween::to(std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)), end, duration);
    t.target(target);
    return t;
}

}  // namespace

tween::Tween tweenAlpha(CanvasGroup* g, float end, float duration) {
    return make<float>(
        g, "tweenAlpha", [g] { return g->alpha(); }, [g](float v) { g->setAlpha(v); }, end, duration);
}

tween::Tween tweenAlpha(Graphic* g, float end, float duration) {
    return make<float>(
        g, "tweenAlpha", [g] { return g->alpha(); }, [g](float v) { g->setAlpha(v); }, end, duration);
}

tween::Tween tweenColor(Graphic* g, Color end, float duration) {
    return make<Color>(
        g, "tweenColor", [g] { return g->color(); }, [g](Color c) { g->setColor(c); }, end, duration);
}

tween::Tween tweenAnchored(RectTransform* rt, Vec2 end, float duration) {
    return make<Vec2>(
        rt, "tweenAnchored", [rt] { return rt->anchoredPosition(); },
        [rt](Vec2 v) { rt->setAnchoredPosition(v); }, end, duration);
}

tween::Tween tweenAnchoredX(RectTransform* rt, float end, float duration) {
    return make<float>(
        rt, "tweenAnchoredX", [rt] { return rt->anchoredPosition().x; },
        [rt](float v) { rt->setAnchoredPosition(Vec2(v, rt->anchoredPosition().y)); }, end, duration);
}

tween::Tween tweenAnchoredY(RectTransform* rt, float end, float duration) {
    return make<float>(
        rt, "tweenAnchoredY", [rt] { return rt->anchoredPosition().y; },
        [rt](float v) { rt->setAnchoredPosition(Vec2(rt->anchoredPosition().x, v)); }, end, duration);
}

tween::Tween tweenSizeDelta(RectTransform* rt, Vec2 end, float duration) {
    return make<Vec2>(
        rt, "tweenSizeDelta", [rt] { return rt->sizeDelta(); }, [rt](Vec2 v) { rt->setSizeDelta(v); }, end,
        duration);
}

tween::Tween tweenAnchorMax(RectTransform* rt, Vec2 end, float duration) {
    return make<Vec2>(
        rt, "tweenAnchorMax", [rt] { return rt->anchorMax(); }, [rt](Vec2 v) { rt->setAnchorMax(v); }, end,
        duration);
}

tween::Tween tweenFillAmount(Image* image, float end, float duration) {
    return make<float>(
        image, "tweenFillAmount", [image] { return image->fillAmount(); },
        [image](float v) { image->setFillAmount(v); }, end, duration);
}

tween::Tween tweenNormalizedPosition(ScrollRect* s, Vec2 end, float duration) {
    return make<Vec2>(
        s, "tweenNormalizedPosition", [s] { return s->normalizedPosition(); },
        [s](Vec2 v) { s->setNormalizedPosition(v); }, end, duration);
}

tween::Tween tweenHorizontalNormalizedPosition(ScrollRect* s, float end, float duration) {
    return make<float>(
        s, "tweenHorizontalNormalizedPosition", [s] { return s->horizontalNormalizedPosition(); },
        [s](float v) { s->setHorizontalNormalizedPosition(v); }, end, duration);
}

tween::Tween tweenVerticalNormalizedPosition(ScrollRect* s, float end, float duration) {
    return make<float>(
        s, "tweenVerticalNormalizedPosition", [s] { return s->verticalNormalizedPosition(); },
        [s](float v) { s->setVerticalNormalizedPosition(v); }, end, duration);
}

}  // namespace platform::ui
