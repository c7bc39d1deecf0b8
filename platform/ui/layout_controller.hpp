#pragma once
// Base of the components that set rect sizes and positions: layout groups and size fitters.
#include <cstdint>

#include "platform/core/component.hpp"

namespace platform::ui {

class RectTransform;

class LayoutController : public Component {
public:
    LayoutController();
    ~LayoutController() override;

    // Rebuilt in phase 8.2 (or by rebuildLayoutNow).
    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }

    // Sets what this controller controls along one axis (0 horizontal, 1 vertical).
    virtual void layoutAxis(int axis) = 0;
    // Size fitters run before the groups of the same object.
    virtual int runOrder() const = 0;
    // A digest of the inputs that change without telling the controller (child list, sizes).
    virtual uint64_t inputDigest() const;

    RectTransform* rectTransform() const;

private:
    friend void rebuildLayouts();
    friend void rebuildLayoutNow(RectTransform&);
    bool dirty_ = true;
    uint64_t digest_ = 0;
};

}  // namespace platform::ui
