/*
 * Builds, combines, applies and inverts the 4x4 transforms of the scene, and reads Euler angles
 * back out of a quaternion. TRS folds a local position, rotation and scale into one matrix,
 * operator* chains such matrices with the parent on the left, and MultiplyPoint or MultiplyVector
 * applies the result. Translation sits in column 3, and the matrices TRS builds have 0, 0, 0, 1 as
 * bottom row.
 */
#include "engine/scene/Math.h"

namespace Engine {

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    const Quaternion q = normalized();
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // The branch also keeps asin away from values that rounding pushed past 1. Here only one
    // combined angle is left: Euler(90, 30, 10) comes back as about (90, 20, 0).
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock: put the whole remaining rotation into y.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
    }
    // fmod keeps the sign, so -90 becomes 270. The last step folds a rounding error such as
    // -0.00001 to 0 instead of nearly a full turn.
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        if (a >= 359.9999f) a = 0;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    if (r.x == 0 && r.y == 0 && r.z == 0) { // unrotated, the common case in UI trees
        out.m[0][0] = s.x;
        out.m[1][1] = s.y;
        out.m[2][2] = s.z;
        out.m[0][3] = t.x;
        out.m[1][3] = t.y;
        out.m[2][3] = t.z;
        return out;
    }
    // Columns are the rotated axes times their scale, so a point is scaled, then rotated, then
    // moved. With t (10, 0, 0), 90 degrees about z and s (2, 1, 1), point (1, 0, 0) lands on (10,
    // 2, 0).
    const Vector3 cx = r * Vector3{1, 0, 0} * s.x;
    const Vector3 cy = r * Vector3{0, 1, 0} * s.y;
    const Vector3 cz = r * Vector3{0, 0, 1} * s.z;
    const Vector3 cols[4] = {cx, cy, cz, t};
    for (int c = 0; c < 4; ++c) {
        out.m[0][c] = cols[c].x;
        out.m[1][c] = cols[c].y;
        out.m[2][c] = cols[c].z;
        out.m[3][c] = c == 3 ? 1.0f : 0.0f;
    }
    return out;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const float x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3];
    const float y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3];
    const float z = m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3];
    const float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    // The zero matrix that Inverse gives for singular input has w = 0 here, so it maps every point
    // to the origin without a division by zero.
    return w != 0 && w != 1 ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

// Leaves out column 3, so directions are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Gauss-Jordan with partial pivoting; doubles keep deep hierarchies accurate.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? m[r][c] : (c - 4 == r ? 1.0 : 0.0);
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-12) {
            // A new matrix starts as identity, so it has to be cleared by hand.
            Matrix4x4 zero;
            for (auto& row : zero.m)
                for (float& v : row) v = 0;
            return zero;
        }
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[col][c], a[pivot][c]);
        const double d = a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] /= d;
        for (int r = 0; r < 4; ++r)
            if (r != col) {
                // Copied first, because the loop below overwrites a[r][col] while the factor is
                // still needed.
                const double f = a[r][col];
                if (f != 0)
                    for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
            }
    }
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[r][c] = static_cast<float>(a[r][c + 4]);
    return out;
}

} // namespace Engine
