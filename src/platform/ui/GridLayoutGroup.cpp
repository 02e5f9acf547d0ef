/*
 * Lays children out in equal cells. calculateLayoutInput reports the space wanted on one axis, and
 * setLayout then works out the whole grid but places the children along the requested axis only.
 * With a flexible constraint the row count depends on the rect's current width, so the horizontal
 * layout has to be applied before the vertical input is calculated.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {
// Rounds up, so 7 children in rows of 3 need 3 rows.
int ceilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::calculateLayoutInput(int axis) {
    const int n = static_cast<int>(layoutChildren().size());
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint_ == Constraint::FixedColumnCount)
            minCols = prefCols = constraintCount_;
        else if (constraint_ == Constraint::FixedRowCount)
            minCols = prefCols = ceilDiv(n, constraintCount_);
        else
            prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        const float pad = padding().horizontal();
        // Each column brings a gap and the last one is taken off: 3 columns of 100 with spacing 10
        // need 320 plus padding.
        setLayoutInput(0, pad + (cellSize_.x + spacing_.x) * minCols - spacing_.x,
                       pad + (cellSize_.x + spacing_.x) * prefCols - spacing_.x, -1);
        return;
    }
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount)
        minRows = ceilDiv(n, constraintCount_);
    else if (constraint_ == Constraint::FixedRowCount)
        minRows = constraintCount_;
    else {
        const float width = rectTransform().rect().width;
        // One extra spacing makes up for the missing last gap, and 0.001 absorbs float rounding:
        // 320 of inner width gives 330.001 / 110, so 3 columns.
        const int cols = std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                                                 (cellSize_.x + spacing_.x))));
        minRows = ceilDiv(n, cols);
    }
    const float space = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    setLayoutInput(1, space, space, -1);
}

void GridLayoutGroup::setLayout(int axis) {
    const auto children = layoutChildren();
    const int n = static_cast<int>(children.size());
    // Also keeps the clamps below valid, as their upper bound would be 0 with no children.
    if (n == 0) return;
    const Rect r = rectTransform().rect();
    int cx = 1, cy = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cx = constraintCount_;
        if (n > cx) cy = ceilDiv(n, cx);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cy = constraintCount_;
        if (n > cy) cx = ceilDiv(n, cy);
    } else {
        auto fit = [](float avail, float cell, float sp) {
            // Cells that take no room fit without limit; this also avoids dividing by zero.
            if (cell + sp <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((avail + sp + 0.001f) / (cell + sp))));
        };
        cx = fit(r.width - padding().horizontal(), cellSize_.x, spacing_.x);
        cy = fit(r.height - padding().vertical(), cellSize_.y, spacing_.y);
    }
    // Follows the order of the Corner enum: the remainder is 1 for the right corners, the quotient
    // 1 for the lower ones.
    const int cornerX = static_cast<int>(corner_) % 2, cornerY = static_cast<int>(corner_) / 2;
    int perMain, actualX, actualY;
    if (startAxis_ == StartAxis::Horizontal) {
        perMain = cx;
        // Limits the block to the cells in use, so 3 children where 5 columns fit are aligned as a
        // block of 3.
        actualX = std::clamp(cx, 1, n);
        actualY = std::clamp(cy, 1, ceilDiv(n, perMain));
    } else {
        perMain = cy;
        actualY = std::clamp(cy, 1, n);
        actualX = std::clamp(cx, 1, ceilDiv(n, perMain));
    }
    const Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                        actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    const Vec2 start{startOffset(0, required.x), startOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis_ == StartAxis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors the index for a right-hand start: in 3 columns, 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        if (axis == 0)
            setChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        else
            setChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

}  // namespace platform::ui
