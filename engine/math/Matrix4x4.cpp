/*
 * Builds a transform's forward and inverse matrices from position, rotation and scale, and
 * multiplies affine matrices. RotationScaled makes the 3x3 part for both builders. Each result
 * starts as the identity and only its top three rows are written, which keeps the bottom row 0 0 0
 * 1.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/SafeDivide.h"

namespace Engine {
namespace {
// The rotation's 3x3 matrix, columns scaled by `scale`.
Matrix4x4 RotationScaled(Quaternion q, Vector3 scale) {
    // These products assume a unit quaternion. For 90 degrees about z, zz and wz are 0.5, so the
    // first column becomes (0, 1, 0): x turns to y.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0][0] = (1 - 2 * (yy + zz)) * scale.x;
    r.m[0][1] = 2 * (xy - wz) * scale.y;
    r.m[0][2] = 2 * (xz + wy) * scale.z;
    r.m[1][0] = 2 * (xy + wz) * scale.x;
    r.m[1][1] = (1 - 2 * (xx + zz)) * scale.y;
    r.m[1][2] = 2 * (yz - wx) * scale.z;
    r.m[2][0] = 2 * (xz - wy) * scale.x;
    r.m[2][1] = 2 * (yz + wx) * scale.y;
    r.m[2][2] = (1 - 2 * (xx + yy)) * scale.z;
    return r;
}
} // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = RotationScaled(rotation, scale);
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::InverseTRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // (T R S)^-1 = S^-1 R^T T^-1: the transposed rotation with its rows scaled.
    Matrix4x4 rotate = RotationScaled(rotation, Vector3::One());
    // Scale is undone after rotation, so each factor belongs to a row here, not to a column.
    const float inverse[3] = {SafeDivide(1, scale.x), SafeDivide(1, scale.y), SafeDivide(1, scale.z)};
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) r.m[row][column] = rotate.m[column][row] * inverse[row];
    // Needs the finished 3x3 part. With position x 10, scale 2 and no rotation, this gives 5, so
    // the stored offset is -5 and 12 maps back to 1.
    Vector3 moved = r.MultiplyVector(position);
    r.m[0][3] = -moved.x;
    r.m[1][3] = -moved.y;
    r.m[2][3] = -moved.z;
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = a.m[row][0] * b.m[0][column] + a.m[row][1] * b.m[1][column] + a.m[row][2] * b.m[2][column];
            // b's bottom row is 0 0 0 1, so a's translation enters the last column only.
            r.m[row][column] = column == 3 ? sum + a.m[row][3] : sum;
        }
    }
    return r;
}

} // namespace Engine
