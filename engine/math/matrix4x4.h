// 4x4 matrix, column-major like OpenGL and GLM: element (row, col) is m[col * 4 + row], and
// matrices multiply column vectors (M * v), so A * B applies B first.
//
// Projections follow the classic engine (and OpenGL): view space is right-handed with the camera
// looking down -Z, and clip space maps the near plane to NDC z = -1 and the far plane to +1.
// A camera's view matrix is therefore Scale(1, 1, -1) * its world-to-local matrix, which turns
// our left-handed +Z forward into -Z.
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

#include <glm/ext/matrix_float4x4.hpp>
#include <iosfwd>
#include <string>

namespace engine {

struct Matrix4x4 {
    // Identity unless set (the classic engine starts from all zeros, which is rarely wanted).
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;
    // From four columns.
    Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3);
    explicit Matrix4x4(const glm::mat4& matrix);
    glm::mat4 ToGlm() const;

    static constexpr Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero();
    // Translation, then rotation, then scale, applied to a point in that reverse order:
    // TRS(p, r, s).MultiplyPoint(v) == p + r * Scale(s, v).
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Vertical field of view in degrees; see the clip convention above.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // Full transform with the perspective divide by w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: ignores the bottom row (faster; exact for TRS matrices).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Rotation and scale only, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    // Throw std::out_of_range outside 0..3.
    Vector4 GetColumn(int index) const;
    void SetColumn(int index, Vector4 column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, Vector4 row);

    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // For a TRS matrix: the rotation and scale it was made from. A negative determinant is read
    // as a mirror on the X axis.
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    std::string ToString() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
// a * b for two affine matrices (bottom rows 0, 0, 0, 1, as every TRS matrix has): the product
// a transform hierarchy forms for each object, in three quarters of the work.
Matrix4x4 MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& matrix, Vector4 vector);
// Exact element-wise comparison.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace engine
