#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>

namespace tarnwick::engine {

// A 4×4 affine transform matrix, column-major: element (row, column) is m[column * 4 + row].
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // The general inverse; the identity when the matrix is singular.
    Matrix4x4 Inverse() const;
};

}  // namespace tarnwick::engine
