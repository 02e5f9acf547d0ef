/*
 * Builds, combines, inverts and splits the affine matrices that place UI objects. The bottom row
 * is taken to be 0 0 0 1: the point and vector transforms and the inverse never read it. Angles
 * come in as degrees and share one rotation order, which rotationEuler composes and decompose
 * takes apart, so the two must change together.
 */
#include "platform/ui/Matrix4.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::ui {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
}

Matrix4 Matrix4::translation(Vec3 t) {
    Matrix4 r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4 Matrix4::scaling(Vec3 s) {
    Matrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4 Matrix4::rotationEuler(Vec3 d) {
    const float a = d.x * kDeg, b = d.y * kDeg, c = d.z * kDeg;
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
                sc = std::sin(c);
    // Ry * Rx * Rz
    Matrix4 r;
    r.m[0][0] = cb * cc + sb * sa * sc;
    r.m[0][1] = -cb * sc + sb * sa * cc;
    r.m[0][2] = sb * ca;
    r.m[1][0] = ca * sc;
    r.m[1][1] = ca * cc;
    r.m[1][2] = -sa;
    r.m[2][0] = -sb * cc + cb * sa * sc;
    r.m[2][1] = sb * sc + cb * sa * cc;
    r.m[2][2] = cb * ca;
    return r;
}

// Equals translation * rotation * scale without the two products: scaling on the right multiplies
// the columns of the rotation, and the translation is then written into the last column. Zero
// angles skip the trigonometry.
Matrix4 Matrix4::trs(Vec3 t, Vec3 e, Vec3 s) {
    Matrix4 r = e == Vec3{} ? Matrix4{} : rotationEuler(e);
    for (int row = 0; row < 3; ++row) {
        r.m[row][0] *= s.x;
        r.m[row][1] *= s.y;
        r.m[row][2] *= s.z;
    }
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// The right operand acts first: (A * B) applied to p is A applied to B p.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

Vec3 Matrix4::transformPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation, so directions and velocities turn and scale but do not shift.
Vec3 Matrix4::transformVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::inverse() const {
    // Affine: invert the 3x3 part, then the translation.
    const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                h = m[2][1], i = m[2][2];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // The determinant scales with the cube of a uniform scale, so a scale of 0.00001 (about 1e-15)
    // already counts as singular.
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    Matrix4 r;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    const Vec3 t = translationPart();
    // From p' = M p + t follows p = inv(M) p' - inv(M) t, so the 3x3 part must be finished first.
    // Scale 2 with translation 10 inverts to scale 0.5 with translation -5.
    for (int row = 0; row < 3; ++row)
        r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
    return r;
}

void Matrix4::decompose(Vec3& t, Vec3& e, Vec3& s) const {
    t = translationPart();
    Vec3 c0{m[0][0], m[1][0], m[2][0]}, c1{m[0][1], m[1][1], m[2][1]}, c2{m[0][2], m[1][2], m[2][2]};
    // The column lengths are the scale, as trs multiplies columns. Any shear is lost in the split.
    s = {c0.length(), c1.length(), c2.length()};
    const float det = c0.x * (c1.y * c2.z - c2.y * c1.z) - c1.x * (c0.y * c2.z - c2.y * c0.z) +
                      c2.x * (c0.y * c1.z - c1.y * c0.z);
    // A negative determinant means a mirror. Negating x before the division leaves a proper
    // rotation in the columns.
    if (det < 0) s.x = -s.x;
    auto div = [](Vec3 v, float k) { return k == 0 ? Vec3{} : v * (1.0f / k); };
    c0 = div(c0, s.x);
    c1 = div(c1, s.y);
    c2 = div(c2, s.z);
    // R = Ry Rx Rz: R[1][2] = -sin(x), R[0][2] = sin(y)cos(x), R[2][2] = cos(y)cos(x),
    // R[1][0] = cos(x)sin(z), R[1][1] = cos(x)cos(z).
    const float r12 = c2.y, r02 = c2.x, r22 = c2.z, r10 = c0.y, r11 = c1.y, r00 = c0.x, r20 = c0.z;
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r02, r22);
        z = std::atan2(r10, r11);
    } else {
        // At x = ±90 degrees y and z turn about the same axis, and only their combination can be
        // recovered. z is set to 0 and y takes it all: (90, 30, 10) comes back as (90, 20, 0).
        z = 0;
        y = std::atan2(-r20, r00);
    }
    auto clean = [](float deg) { return std::fabs(deg) < 1e-4f ? 0.0f : deg; };
    e = {clean(x / kDeg), clean(y / kDeg), clean(z / kDeg)};
}

}  // namespace platform::ui
