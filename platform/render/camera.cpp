#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"

namespace platform::render {

Camera::Camera() {
    if (RenderSystem* s = findSystem()) s->cameras_.push_back(this);
}

Camera::~Camera() {
    if (RenderSystem* s = findSystem()) std::erase(s->cameras_, this);
}

Vec2 Camera::pixelSize() const {
    return target_ ? Vec2(float(target_->width()), float(target_->height())) : Screen::size();
}

Rect Camera::pixelRect() const {
    const Vec2 size = pixelSize();
    const float w = size.x, h = size.y;
    return Rect(viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h);
}

void Camera::setPixelRect(const Rect& r) {
    const Vec2 size = pixelSize();
    const float w = size.x, h = size.y;
    if (w <= 0 || h <= 0) return;
    viewport_ = Rect(r.x / w, r.y / h, r.width / w, r.height / h);
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

void Camera::setTargetTexture(RenderTexture* texture) {
    target_ = texture ? std::static_pointer_cast<RenderTexture>(texture->shared_from_this()) : nullptr;
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Transform& t = transform();
    Vec3 p = glm::inverse(t.rotation()) * (world - t.position());
    Rect px = pixelRect();
    float halfH =
        orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * 3.14159265358979f / 180.0f);
    float z = p.z;
    float depthScale = orthographic_ ? 1.0f : (std::fabs(z) > 1e-6f ? z : (z < 0 ? -1e-6f : 1e-6f));
    float ndcX = p.x / (depthScale * halfH * aspect());
    float ndcY = p.y / (depthScale * halfH);
    return Vec3(px.x + (ndcX + 1.0f) * 0.5f * px.width, px.y + (ndcY + 1.0f) * 0.5f * px.height, z);
}

int Camera::visibleRendererCount() const {
    return system().visibleRendererCount(cullingMask_);
}

void Camera::render() {
    if (target_ && (clearMode_ == ClearMode::SolidColor || clearMode_ == ClearMode::Skybox))
        target_->fill(background_.toColor32());
    RenderLogEntry e;
    e.kind = RenderLogEntry::Kind::Render;
    e.subject = object().path();
    e.rendererCount = visibleRendererCount();
    system().record(std::move(e));
}

}  // namespace platform::render
