#pragma once
// Cameras: projection, viewport, clear settings and an optional target texture. Rendering is recorded.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/math/color.hpp"
#include "platform/math/rect.hpp"
#include "platform/math/vector.hpp"

namespace platform::render {

class RenderTexture;

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthographicSize_; }  // half the view height
    void setOrthographicSize(float s) { orthographicSize_ = s; }
    float nearClip() const { return near_; }
    void setNearClip(float d) { near_ = d; }
    float farClip() const { return far_; }
    void setFarClip(float d) { far_ = d; }
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    ClearMode clearMode() const { return clearMode_; }
    void setClearMode(ClearMode m) { clearMode_ = m; }
    const Color& backgroundColor() const { return background_; }
    void setBackgroundColor(const Color& c) { background_ = c; }
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }

    // Normalised viewport within the target (or the screen).
    const Rect& viewport() const { return viewport_; }
    void setViewport(const Rect& r) { viewport_ = r; }
    // The viewport in pixels of the target (or the screen).
    Rect pixelRect() const;
    void setPixelRect(const Rect& r);
    float aspect() const;

    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void setTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }
    void setTargetTexture(RenderTexture* texture);

    // Pixels (origin bottom-left) and, in z, the distance in front of the camera.
    Vec3 worldToScreen(Vec3 world) const;

    // Fills the target with the clear colour (SolidColor and Skybox) and logs (frame, path, renderers seen).
    void render();

    // Renderers on active objects whose layer is in the culling mask.
    int visibleRendererCount() const;

private:
    // The target texture's size, or the screen's, in pixels.
    Vec2 pixelSize() const;

    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    ClearMode clearMode_ = ClearMode::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 0.0f};
    int cullingMask_ = -1;
    Rect viewport_{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace platform::render
