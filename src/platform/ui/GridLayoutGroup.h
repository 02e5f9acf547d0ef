#pragma once
#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

// Children in cells of one size, filled row by row (or column by column) from
// the start corner; the column or row count is free or fixed.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 v) { cellSize_ = v; }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 v) { spacing_ = v; }
    Corner startCorner() const { return corner_; }
    void setStartCorner(Corner c) { corner_ = c; }
    StartAxis startAxis() const { return startAxis_; }
    void setStartAxis(StartAxis a) { startAxis_ = a; }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

    void calculateLayoutInput(int axis) override;
    void setLayout(int axis) override;

private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{};
    Corner corner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace platform::ui
