#pragma once
// Scroll views: drag the content within a viewport, with inertia and an elastic edge on unscaled time.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/event_handlers.hpp"
#include "platform/ui/ui_event.hpp"

namespace platform::ui {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

// Without content every operation logs one warning and does nothing; positions read as 0.
class ScrollRect : public Component,
                   public DragCandidateHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    ScrollRect() : Component(Hooks::Late) {}

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content);
    // The view is the viewport, or the scroll rect's own rect without one.
    RectTransform* viewport() const { return viewport_.get(); }
    void setViewport(RectTransform* viewport);
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float s) { elasticity_ = s; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = r; }
    // Content units per second.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = Vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    // 0..1 per axis; vertical 1 is the top. Content no larger than the view reads 0 or 1.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v) { setNormalized(v, 0); }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v) { setNormalized(v, 1); }

    // Raised with the normalised position after a late update that moved or resized anything.
    UIEvent<Vec2> onValueChanged;

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onLateUpdate() override;
    void onDisable() override;

protected:
    // Moves the content on the enabled axes.
    virtual void setContentAnchoredPosition(Vec2 p);
    RectTransform* viewRect() const;

private:
    struct Box {
        Vec2 min{0.0f}, max{0.0f};
        Vec2 size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };
    bool checkContent();
    void updateBounds();
    Vec2 calculateOffset(Vec2 delta) const;
    float pointerScale() const;
    void setNormalized(float value, int axis);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    Vec2 velocity_{0.0f};
    bool dragging_ = false;
    Vec2 pointerStart_{0.0f};
    Vec2 contentStart_{0.0f};
    Box view_, contentBox_, prevView_, prevContent_;
    Vec2 prevPosition_{0.0f};
    bool hasPrev_ = false;
    bool warned_ = false;
};

}  // namespace platform::ui
