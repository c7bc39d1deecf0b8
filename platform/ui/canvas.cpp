#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/math/math_util.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

Canvas::Canvas() {
    if (UISystem* s = findSystem()) {
        s->canvases_.push_back(this);
        s->partsChanged();
    }
}

Canvas::~Canvas() {
    if (UISystem* s = findSystem()) {
        std::erase(s->canvases_, this);
        s->partsChanged();
    }
}

void Canvas::setWorldCamera(render::Camera* camera) {
    camera_ = Ref<render::Camera>(camera);
}

bool Canvas::isRootCanvas() const {
    RectTransform* rt = rectOf(object());
    return !rt || !enabledCanvasAbove(*rt);
}

Canvas* Canvas::enabledCanvasAbove(const RectTransform& rt) {
    for (RectTransform* p = rt.parentRect(); p; p = p->parentRect()) {
        Canvas* c = p->parts().canvas;
        if (c && c->enabled()) return c;
    }
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    RectTransform* rt = rectOf(object());
    Canvas* root = rt ? rt->rootCanvas() : nullptr;
    return root ? root : const_cast<Canvas*>(this);
}

bool Canvas::isScreenSpace() const {
    return rootCanvas()->mode_ != RenderMode::World;
}

CanvasScaler* Canvas::scaler() const {
    RectTransform* rt = rectOf(object());
    return rt ? rt->parts().scaler : get<CanvasScaler>();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    return ownScaleFactor();
}

float Canvas::ownScaleFactor() const {
    return mode_ == RenderMode::World ? scaleFactor_ : ownScaleFactor(scaler());
}

float Canvas::ownScaleFactor(CanvasScaler* scaler) const {
    if (mode_ == RenderMode::World || !scaler || !scaler->enabled()) return scaleFactor_;
    return scaledBy(*scaler, ownPixelRect());
}

float Canvas::scaledBy(const CanvasScaler& scaler, Rect pixels) const {
    const float f = scaler.computeScaleFactor(pixels.size());
    return f > 0.0f && std::isfinite(f) ? f : scaleFactor_;
}

void Canvas::setScaleFactor(float f) {
    if (f > 0.0f && std::isfinite(f)) scaleFactor_ = f;
}

float Canvas::referencePixelsPerUnit() const {
    CanvasScaler* scaler = this->scaler();
    if (scaler && scaler->enabled()) return scaler->referencePixelsPerUnit();
    return referencePixelsPerUnit_;
}

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting_) return sortingOrder_;
    RectTransform* rt = rectOf(object());
    Canvas* above = rt ? enabledCanvasAbove(*rt) : nullptr;
    return above ? above->effectiveSortingOrder() : sortingOrder_;
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->pixelRect();
    return ownPixelRect();
}

Rect Canvas::ownPixelRect() const {
    if (mode_ == RenderMode::Camera && camera_) return camera_->pixelRect();
    return Rect(Vec2(0.0f), render::Screen::size());
}

Vec2 Canvas::size() const {
    // A root canvas's rect and factor are its own: the root is looked up once, not once for each.
    if (rootCanvas() == this) return ownPixelRect().size() / ownScaleFactor();
    return pixelRect().size() / scaleFactor();
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    return (screen - pixelRect().center()) / scaleFactor();
}

Vec2 Canvas::canvasToScreen(Vec2 canvasPoint) const {
    return pixelRect().center() + canvasPoint * scaleFactor();
}

void Canvas::Seen::see(const Transform* t) {
    transform = t;
    id = t ? t->creationId() : 0;
    stamp = t ? t->worldStamp() : 0;
    current = !t || t->worldCurrent();
}

bool Canvas::Seen::holds(const Transform* t) const {
    if (t != transform) return false;
    return !t || (current && t->creationId() == id && t->worldCurrent() && t->worldStamp() == stamp);
}

Canvas::Placed Canvas::placementInputs(float factor, const Rect& pixels, const render::Camera* cam) const {
    Placed p;
    p.factor = factor;
    p.pixels = pixels;
    p.planeDistance = planeDistance_;
    if (cam) {
        p.cameraComponent = cam;
        p.cameraId = cam->creationId();
        p.fieldOfView = cam->fieldOfView();
        p.orthographicSize = cam->orthographicSize();
        p.orthographic = cam->orthographic();
    }
    return p;
}

bool Canvas::sameInputs(const Placed& a, const Placed& b) {
    return a.cameraComponent == b.cameraComponent && a.cameraId == b.cameraId &&
           sameBits(a.factor, b.factor) && sameBits(a.pixels, b.pixels) &&
           sameBits(a.planeDistance, b.planeDistance) && sameBits(a.fieldOfView, b.fieldOfView) &&
           sameBits(a.orthographicSize, b.orthographicSize) && a.orthographic == b.orthographic;
}

void Canvas::readRect(const RectTransform& rt, Placed& into) {
    into.localScale = rt.localScale();
    into.localRotation = rt.localRotation();
    into.anchoredPosition = rt.anchoredPosition();
    into.z = rt.localZ();
    into.anchorMin = rt.anchorMin();
    into.anchorMax = rt.anchorMax();
    into.pivot = rt.pivot();
}

bool Canvas::sameRect(const RectTransform& rt, const Placed& p) {
    return sameBits(rt.localScale(), p.localScale) && sameBits(rt.localRotation(), p.localRotation) &&
           sameBits(rt.anchoredPosition(), p.anchoredPosition) && sameBits(rt.localZ(), p.z) &&
           sameBits(rt.anchorMin(), p.anchorMin) && sameBits(rt.anchorMax(), p.anchorMax) &&
           sameBits(rt.pivot(), p.pivot);
}

void Canvas::updatePlacement() {
    updatePlacement(findSystem());
}

void Canvas::updatePlacement(const UISystem* sys) {
    if (mode_ == RenderMode::World) return;
    RectTransform* rt = rectOf(object());
    if (!rt) return;
    // Nothing before the writes below adds or removes a part: one generation serves every lookup.
    const uint64_t generation = sys ? sys->partsGeneration() : 0;
    // Only a root canvas is placed (isRootCanvas, from the rect at hand).
    for (RectTransform* p = rt->parentRect(); p; p = p->parentRect()) {
        const Canvas* c = p->livePartsAt(generation).canvas;
        if (c && c->enabled()) return;
    }
    // A root canvas that is its object's first is its own root: no walk up for its factor and rect,
    // and its pixel rect is read once for both.
    const RectTransform::Parts& parts = rt->livePartsAt(generation);
    const bool own = parts.canvas == this;
    Rect pixels;
    float factor = scaleFactor_;
    if (own) {
        pixels = ownPixelRect();
        if (CanvasScaler* scaler = parts.scaler; scaler && scaler->enabled())
            factor = scaledBy(*scaler, pixels);
    } else {
        factor = scaleFactor();
        pixels = pixelRect();
    }
    render::Camera* cam = mode_ == RenderMode::Camera ? camera_.get() : nullptr;
    Placed now = placementInputs(factor, pixels, cam);
    const Transform* camTransform = cam ? &cam->transform() : nullptr;
    if (placed_.valid && sameInputs(now, placed_) && placed_.parent.holds(rt->parent()) &&
        placed_.camera.holds(camTransform) && sameRect(*rt, placed_))
        return;

    Vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vec3(1.0f);
    auto place = [&](float scale, Quat rotation, Vec3 position) {
        Vec3 s(scale);
        for (int a = 0; a < 3; ++a) s[a] = parentScale[a] != 0.0f ? scale / parentScale[a] : scale;
        rt->setLocalScale(s);
        rt->setRotation(rotation);
        rt->setPosition(position);
    };
    if (!cam) {
        place(factor, identityQuat(), Vec3(pixels.center(), 0.0f));
    } else {
        const Transform& ct = *camTransform;
        float height = (pixels.size() / factor).y;
        float view =
            cam->orthographic()
                ? 2.0f * cam->orthographicSize()
                : 2.0f * planeDistance_ * std::tan(cam->fieldOfView() * 0.5f * 3.14159265358979f / 180.0f);
        place(height > 0.0f ? view / height : 1.0f, ct.rotation(),
              ct.position() + ct.forward() * planeDistance_);
    }
    // Seen after the writes, which may have moved the camera (when it sits below the canvas). Under a
    // rect parent the local position follows the parent's rect, which no stamp sees: no skip there.
    now.parent.see(rt->parent());
    now.camera.see(camTransform);
    readRect(*rt, now);
    now.valid = now.parent.current && now.camera.current && !rt->parentRect();
    placed_ = now;
}

}  // namespace platform::ui
