#pragma once
// Sizes its own rect to its content's minimum or preferred size, per axis.
#include "platform/ui/layout_controller.hpp"

namespace platform::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class SizeFitter : public LayoutController {
public:
    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void setHorizontalFit(FitMode m) {
        fit_[0] = m;
        markDirty();
    }
    void setVerticalFit(FitMode m) {
        fit_[1] = m;
        markDirty();
    }

    void layoutAxis(int axis) override;
    int runOrder() const override { return 0; }

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace platform::ui
