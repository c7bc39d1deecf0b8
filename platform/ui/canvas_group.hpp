#pragma once
// Canvas groups: alpha, interactable and raycast blocking for a whole subtree.
#include "platform/core/component.hpp"

namespace platform {
class Object;
}

namespace platform::ui {

class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    // Selectables below see the change at once.
    void setInteractable(bool on);
    // Off: nothing below it can be hit by the pointer.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// Products and conjunctions over every enabled group on the object and its ancestors.
float effectiveAlpha(const Object& object);
bool isInteractableInHierarchy(const Object& object);
bool blocksRaycastsInHierarchy(const Object& object);

}  // namespace platform::ui
