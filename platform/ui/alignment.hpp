#pragma once
// Where content sits inside a rect.
namespace platform::ui {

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

// 0, 0.5 or 1 from the left (axis 0) or from the top (axis 1).
inline float alignmentOnAxis(Alignment a, int axis) {
    int i = int(a);
    return axis == 0 ? float(i % 3) * 0.5f : float(i / 3) * 0.5f;
}

}  // namespace platform::ui
