#pragma once
// Cells of one size in rows from the upper left, optionally with a fixed column or row count.
#include "platform/math/vector.hpp"
#include "platform/ui/layout_group.hpp"

namespace platform::ui {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayout : public LayoutGroup {
public:
    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 s) {
        cellSize_ = s;
        markDirty();
    }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) {
        spacing_ = s;
        markDirty();
    }
    GridConstraint constraint() const { return constraint_; }
    void setConstraint(GridConstraint c) {
        constraint_ = c;
        markDirty();
    }
    // At least 1.
    int constraintCount() const { return count_; }
    void setConstraintCount(int n) {
        count_ = n < 1 ? 1 : n;
        markDirty();
    }

    LayoutSizes sizes(int axis) const override;
    void layoutAxis(int axis) override;

private:
    // Columns and rows for the current rect and child count.
    Vec2i cellCounts(int children) const;

    Vec2 cellSize_{100.0f};
    Vec2 spacing_{0.0f};
    GridConstraint constraint_ = GridConstraint::Flexible;
    int count_ = 2;
};

}  // namespace platform::ui
