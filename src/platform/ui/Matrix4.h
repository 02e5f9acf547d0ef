#pragma once
#include "platform/ui/Vector.h"

namespace platform::ui {

// An affine 4x4 matrix acting on column vectors (p' = M p), rows m[r][c].
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 identity() { return {}; }
    static Matrix4 translation(Vec3 t);
    static Matrix4 scaling(Vec3 s);
    // Euler angles in degrees, applied z first, then x, then y.
    static Matrix4 rotationEuler(Vec3 degrees);
    static Matrix4 trs(Vec3 t, Vec3 eulerDegrees, Vec3 s);

    Matrix4 operator*(const Matrix4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    Vec3 translationPart() const { return {m[0][3], m[1][3], m[2][3]}; }
    // The inverse of an affine matrix; the identity when it is singular.
    Matrix4 inverse() const;
    // Splits an affine matrix into translation, Euler angles (degrees, the order
    // of rotationEuler) and scale; a mirror goes to a negative x scale.
    void decompose(Vec3& translation, Vec3& eulerDegrees, Vec3& scale) const;
};

}  // namespace platform::ui
