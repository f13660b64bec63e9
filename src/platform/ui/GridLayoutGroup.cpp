/*
 * Gathers the active children that have a RectTransform, works out how many columns and rows they
 * need, and then writes anchors, size and position for each. ApplyLayout does this in one pass and
 * keeps nothing between runs, so a changed field counts from the next run. Positions are worked
 * out in the rectangle's local space with y pointing up, so rows are subtracted from the top edge.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarnwick::engine {

void GridLayoutGroup::DescribeType(ComponentType& type) {
    type.Field("cellSize", &GridLayoutGroup::cellSize, "the size of every cell")
        .Field("spacing", &GridLayoutGroup::spacing, "the gap between cells, x and y")
        .Field("paddingLeft", &GridLayoutGroup::paddingLeft, "inner margin")
        .Field("paddingRight", &GridLayoutGroup::paddingRight, "inner margin")
        .Field("paddingTop", &GridLayoutGroup::paddingTop, "inner margin")
        .Field("paddingBottom", &GridLayoutGroup::paddingBottom, "inner margin")
        .EnumField("startCorner", &GridLayoutGroup::startCorner,
                   {{"UpperLeft", Corner::UpperLeft},
                    {"UpperRight", Corner::UpperRight},
                    {"LowerLeft", Corner::LowerLeft},
                    {"LowerRight", Corner::LowerRight}},
                   "the corner of the first cell")
        .EnumField("startAxis", &GridLayoutGroup::startAxis,
                   {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}},
                   "cells fill rows first (Horizontal) or columns first (Vertical)")
        .EnumField("childAlignment", &GridLayoutGroup::childAlignment,
                   {{"UpperLeft", Alignment::UpperLeft},
                    {"UpperCenter", Alignment::UpperCenter},
                    {"UpperRight", Alignment::UpperRight},
                    {"MiddleLeft", Alignment::MiddleLeft},
                    {"MiddleCenter", Alignment::MiddleCenter},
                    {"MiddleRight", Alignment::MiddleRight},
                    {"LowerLeft", Alignment::LowerLeft},
                    {"LowerCenter", Alignment::LowerCenter},
                    {"LowerRight", Alignment::LowerRight}},
                   "where the block of cells sits in the rectangle")
        .EnumField("constraint", &GridLayoutGroup::constraint,
                   {{"Flexible", Constraint::Flexible},
                    {"FixedColumnCount", Constraint::FixedColumnCount},
                    {"FixedRowCount", Constraint::FixedRowCount}},
                   "how many columns or rows")
        .Field("constraintCount", &GridLayoutGroup::constraintCount,
               "the fixed number of columns or rows");
}

void GridLayoutGroup::ApplyLayout() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (rect == nullptr) {
        return;
    }
    // Child order is fill order. A child that is inactive or has a plain Transform takes no cell,
    // so the ones after it close up.
    std::vector<RectTransform*> cells;
    for (const auto& child : gameObject().children()) {
        if (auto* cell = dynamic_cast<RectTransform*>(&child->transform());
            cell != nullptr && child->activeSelf()) {
            cells.push_back(cell);
        }
    }
    // The divisions below need a count of at least 1: capping the columns or rows at a count of
    // zero would make them divide by zero.
    if (cells.empty()) {
        return;
    }
    const Rect area = rect->rect();
    const float innerWidth = area.width - paddingLeft - paddingRight;
    const float innerHeight = area.height - paddingTop - paddingBottom;
    const int count = static_cast<int>(cells.size());
    // n cells need n * cell + (n - 1) * gap, so one gap is added to the space before dividing: 320
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from
    // losing a cell that fits exactly, and a space smaller than one cell still gives 1.
    auto fitting = [](float space, float cell, float gap) {
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    int columns = 1;
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        // Not capped by the child count: 5 fixed columns with 2 children are still aligned as a
        // block 5 wide. Rows round up, so 7 children in 3 columns give (7 + 2) / 3 = 3.
        columns = std::max(1, constraintCount);
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (count + rows - 1) / rows;
    } else if (startAxis == Axis::Horizontal) {
        // Capped at the child count so that a wide rectangle aligns the cells in use, without
        // empty columns beside them.
        columns = std::min(count, fitting(innerWidth, cellSize.x, spacing.x));
        rows = (count + columns - 1) / columns;
    } else {
        rows = std::min(count, fitting(innerHeight, cellSize.y, spacing.y));
        columns = (count + rows - 1) / rows;
    }
    const float blockWidth =
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float blockHeight =
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // Relies on Alignment being declared row by row, three to a row: MiddleRight is 5, so the
    // column is 2 and the row 1, giving factors 1.0 and 0.5.
    const int alignment = static_cast<int>(childAlignment);
    const int alignmentColumn = alignment % 3;  // 0 left, 1 centre, 2 right
    const int alignmentRow = alignment / 3;     // 0 upper, 1 middle, 2 lower
    const float horizontal = static_cast<float>(alignmentColumn) * 0.5f;
    const float vertical = static_cast<float>(alignmentRow) * 0.5f;
    // The spare space turns negative when the block outgrows the padded area: a left-aligned block
    // then spills to the right, a centred one on both sides.
    const float blockLeft = area.x + paddingLeft + (innerWidth - blockWidth) * horizontal;
    const float blockTop =
        area.y + area.height - paddingTop - (innerHeight - blockHeight) * vertical;
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Mirrors within the full grid: with 3 columns the first cell lands in column 2, and a
        // short last row leaves its gap on the left.
        if (fromRight) {
            column = columns - 1 - column;
        }
        if (fromBottom) {
            row = rows - 1 - row;
        }
        const float left = blockLeft + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float top = blockTop - static_cast<float>(row) * (cellSize.y + spacing.y);
        RectTransform& cell = *cells[static_cast<std::size_t>(i)];
        const Vector2 pivot = cell.pivot();
        const Vector2 anchor{0.5f, 0.5f};
        // The pivot's place minus the anchor's. For an area from -150 to 150, a left edge at -150,
        // a cell 100 wide and a centred pivot, x is -150 + 50 - 0 = -100.
        const Vector2 position{
            left + cellSize.x * pivot.x - (area.x + area.width * anchor.x),
            top - cellSize.y * (1.0f - pivot.y) - (area.y + area.height * anchor.y)};
        // A cell already in place is left alone, since this runs every frame. Size and position
        // are compared after the anchors are set, so they are checked against whatever that change
        // left.
        if (cell.anchorMin() != anchor || cell.anchorMax() != anchor) {
            cell.SetAnchors(anchor, anchor);
        }
        if (cell.sizeDelta() != cellSize) {
            cell.SetSizeDelta(cellSize);
        }
        if (cell.anchoredPosition() != position) {
            cell.SetAnchoredPosition(position);
        }
    }
}

}  // namespace tarnwick::engine
