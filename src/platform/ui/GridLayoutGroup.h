#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace tarnwick::engine {

class ComponentType;

// Places the active children in a grid of equal cells inside the object's rectangle: cells
// filled from a start corner along a start axis, the block of cells aligned in the rectangle,
// the number of columns (or rows) fixed or as many as fit.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    static void DescribeType(ComponentType& type);

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{};
    // Inner margins: left, right, top, bottom.
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Alignment childAlignment = Alignment::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ApplyLayout() override;
};

}  // namespace tarnwick::engine
