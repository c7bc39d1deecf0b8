#pragma once
// Canvases: how a UI tree maps to the screen, and its draw (and hit-test) order.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/rect.hpp"
#include "platform/math/vector.hpp"

namespace platform::render {
class Camera;
}

namespace platform {
class Transform;
}

namespace platform::ui {

class CanvasScaler;
class RectTransform;
class UISystem;

enum class RenderMode { Overlay, Camera, World };

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return mode_; }
    void setRenderMode(RenderMode m) { mode_ = m; }
    // Camera mode; without a camera the canvas behaves as an overlay.
    render::Camera* worldCamera() const { return camera_.get(); }
    void setWorldCamera(render::Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d) { planeDistance_ = d; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas uses its own sorting order only with this set.
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }
    bool pixelPerfect() const { return pixelPerfect_; }
    void setPixelPerfect(bool on) { pixelPerfect_ = on; }

    // A root canvas takes its canvas scaler's factor when one is enabled on the same object; nested
    // canvases use their root's.
    float scaleFactor() const;
    // Values of 0 or less are ignored.
    void setScaleFactor(float f);
    float referencePixelsPerUnit() const;
    void setReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The sorting order used for drawing and hit tests.
    int effectiveSortingOrder() const;
    // Screen pixels the root canvas covers: the camera's pixel rect in Camera mode, else the screen.
    Rect pixelRect() const;
    // Root canvas size in canvas units: pixel rect size / scale factor.
    Vec2 size() const;
    // (p − pixel rect centre) ÷ scale factor, and back.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;
    // Overlay or Camera mode (the ones that take pointer events).
    bool isScreenSpace() const;

    // Places a root Overlay or Camera canvas where the screen sees it, so that world positions of its
    // UI map to screen pixels: an overlay at the pixel rect's centre with the scale factor as its
    // scale; a camera canvas plane distance in front of its camera, facing it, scaled to fill its view.
    // The UI system does this in phase 8.2; other canvases are left alone.
    void updatePlacement();

private:
    friend class UISystem;
    // The same with the UI system (null: none) already looked up.
    void updatePlacement(const UISystem* sys);
    // The first live canvas scaler on this object, from its rect's cached parts.
    CanvasScaler* scaler() const;
    // The scale factor and pixel rect of this canvas taken as a root.
    float ownScaleFactor() const;
    // The same with the scaler already looked up.
    float ownScaleFactor(CanvasScaler* scaler) const;
    // The enabled scaler's factor for a canvas of these pixels, or the set factor where it gives none.
    float scaledBy(const CanvasScaler& scaler, Rect pixels) const;
    Rect ownPixelRect() const;
    // The nearest enabled canvas on the rects above, or null for a root canvas.
    static Canvas* enabledCanvasAbove(const RectTransform& rt);

    // A transform the placement read, as it stood afterwards; it holds while the same transform is
    // still there with unchanged, current world values.
    struct Seen {
        const Transform* transform = nullptr;
        uint64_t id = 0;
        uint64_t stamp = 0;
        bool current = true;
        void see(const Transform* t);
        bool holds(const Transform* t) const;
    };
    // What the last placement read and wrote: while all of it holds, placing again would write the
    // same bits, so the frame's placement is skipped.
    struct Placed {
        bool valid = false;
        Seen parent;
        Seen camera;
        const render::Camera* cameraComponent = nullptr;
        uint64_t cameraId = 0;
        float factor = 0.0f;
        Rect pixels;
        float planeDistance = 0.0f;
        float fieldOfView = 0.0f;
        float orthographicSize = 0.0f;
        bool orthographic = false;
        // The rect's own values after the placement.
        Vec3 localScale{0.0f};
        Quat localRotation = identityQuat();
        Vec2 anchoredPosition{0.0f};
        float z = 0.0f;
        Vec2 anchorMin{0.0f};
        Vec2 anchorMax{0.0f};
        Vec2 pivot{0.0f};
    };
    // The placement's inputs as they are now (the transforms' stamps left out).
    Placed placementInputs(float factor, const Rect& pixels, const render::Camera* cam) const;
    static bool sameInputs(const Placed& a, const Placed& b);
    static void readRect(const RectTransform& rt, Placed& into);
    static bool sameRect(const RectTransform& rt, const Placed& p);

    RenderMode mode_ = RenderMode::Overlay;
    Ref<render::Camera> camera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool pixelPerfect_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    Placed placed_;
};

// Does nothing: every UI value is computed when it is read.
inline void forceUpdateCanvases() {}

}  // namespace platform::ui
