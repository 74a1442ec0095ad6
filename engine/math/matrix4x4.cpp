/*
 * Builds, combines and takes apart 4x4 transforms held as sixteen floats in column order, so an
 * element sits at m[column * 4 + row] and the translation at m[12] to m[14]. General products,
 * inverses and projections go through glm, which uses the same layout; the frequent cases, TRS and
 * MultiplyAffine, are written out by hand. Vectors are columns, so in a * b the transform b
 * applies first. lossyScale and rotation work together to split a matrix back into its parts.
 */
#include "engine/math/matrix4x4.h"

#include "engine/math/fixed_format.h"
#include "engine/math/mathf.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

// Column and row access turn the index straight into an offset into m, so a bad one has to throw
// before it reaches memory outside the array.
void CheckIndex(int index) {
    if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4 index " + std::to_string(index));
}

}  // namespace

Matrix4x4::Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3) {
    SetColumn(0, column0);
    SetColumn(1, column1);
    SetColumn(2, column2);
    SetColumn(3, column3);
}

Matrix4x4::Matrix4x4(const glm::mat4& matrix) { std::copy_n(glm::value_ptr(matrix), 16, m); }

glm::mat4 Matrix4x4::ToGlm() const { return glm::make_mat4(m); }

Matrix4x4 Matrix4x4::zero() { return Matrix4x4(glm::mat4(0.0f)); }

// Equals Translate * Rotate * Scale: a point is scaled first, then rotated, then moved. The
// rotation must have unit length, or the basis columns come out skewed. A quarter turn about z has
// z = w = 0.7071, so zz = wz = 0.5 and the first column is (0, 1, 0) * scale.x.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The rotation's basis written out and scaled per column: every transform builds one.
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z;
    const float wx = w * x, wy = w * y, wz = w * z;
    Matrix4x4 result;
    float* c = result.m;
    c[0] = (1 - 2 * (yy + zz)) * scale.x, c[1] = 2 * (xy + wz) * scale.x, c[2] = 2 * (xz - wy) * scale.x, c[3] = 0;
    c[4] = 2 * (xy - wz) * scale.y, c[5] = (1 - 2 * (xx + zz)) * scale.y, c[6] = 2 * (yz + wx) * scale.y, c[7] = 0;
    c[8] = 2 * (xz + wy) * scale.z, c[9] = 2 * (yz - wx) * scale.z, c[10] = (1 - 2 * (xx + yy)) * scale.z, c[11] = 0;
    // With c[3], c[7] and c[11] at 0, this 1 completes the bottom row (0, 0, 0, 1) that
    // MultiplyAffine needs.
    c[12] = position.x, c[13] = position.y, c[14] = position.z, c[15] = 1;
    return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    // Only the last column is replaced, so this relies on a default-constructed matrix being the
    // identity, as Scale does for its off-diagonal elements.
    Matrix4x4 result;
    result.SetColumn(3, Vector4(offset, 1.0f));
    return result;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) { return Matrix4x4(glm::mat4_cast(rotation.ToGlm())); }

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 result;
    result(0, 0) = scale.x;
    result(1, 1) = scale.y;
    result(2, 2) = scale.z;
    return result;
}

// Takes the vertical field of view in degrees. The view is right-handed, looking down -z, and
// depth lands in -1..1: a point at z = -zNear maps to -1 and one at z = -zFar to 1.
Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
    return Matrix4x4(glm::perspectiveRH_NO(fieldOfView * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return Matrix4x4(glm::orthoRH_NO(left, right, bottom, top, zNear, zFar));
}

// Needs a nonzero determinant, since glm divides by it without testing; a scale of 0 on one axis
// is enough to break that.
Matrix4x4 Matrix4x4::inverse() const { return Matrix4x4(glm::inverse(ToGlm())); }

Matrix4x4 Matrix4x4::transpose() const { return Matrix4x4(glm::transpose(ToGlm())); }

float Matrix4x4::determinant() const { return glm::determinant(ToGlm()); }

// The divide by w makes this right for projections too. For an affine matrix w is 1 and
// MultiplyPoint3x4 gives the same point with less work.
Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    Vector4 p = *this * Vector4(point, 1.0f);
    return Vector3(p) / p.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    return MultiplyVector(point) + GetPosition();
}

// Leaves out the translation column, so directions and offsets turn and scale but do not move.
Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * vector.x + a(0, 1) * vector.y + a(0, 2) * vector.z,
            a(1, 0) * vector.x + a(1, 1) * vector.y + a(1, 2) * vector.z,
            a(2, 0) * vector.x + a(2, 1) * vector.y + a(2, 2) * vector.z};
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index);
    const float* c = m + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    CheckIndex(index);
    float* c = m + index * 4;
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index);
    // Neighbours in a row lie four floats apart, because storage runs down the columns.
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    CheckIndex(index);
    m[index] = row.x;
    m[4 + index] = row.y;
    m[8 + index] = row.z;
    m[12 + index] = row.w;
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 scale(Vector3(GetColumn(0)).magnitude(), Vector3(GetColumn(1)).magnitude(),
                  Vector3(GetColumn(2)).magnitude());
    // Column lengths lose their sign. A negative determinant means the matrix mirrors, and x takes
    // the minus whichever axis was flipped: scale (1, -2, 3) reads back as (-1, 2, 3), with
    // rotation() making up the difference.
    if (determinant() < 0.0f) scale.x = -scale.x;
    return scale;
}

Quaternion Matrix4x4::rotation() const {
    Vector3 scale = lossyScale();
    Vector3 axes[3] = {Vector3(GetColumn(0)), Vector3(GetColumn(1)), Vector3(GetColumn(2))};
    for (int i = 0; i < 3; ++i) {
        // A collapsed axis has no direction left to recover, and dividing by its zero length would
        // spread NaN.
        if (scale[i] == 0.0f) return Quaternion::identity();
        // Dividing by the signed scale also removes a mirror, which quat_cast cannot express. For
        // scale (1, -2, 3) the axes become (-1, 0, 0), (0, -1, 0) and (0, 0, 1), a half turn about
        // z.
        axes[i] /= scale[i];
    }
    glm::mat3 basis(axes[0].ToGlm(), axes[1].ToGlm(), axes[2].ToGlm());
    return Quaternion::Normalize(Quaternion(glm::quat_cast(basis)));
}

std::string Matrix4x4::ToString() const {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (column > 0) text += '\t';
            text += detail::FormatFixed((*this)(row, column), 5);
        }
        text += '\n';
    }
    return text;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return Matrix4x4(a.ToGlm() * b.ToGlm()); }

namespace {
// Four lanes of one column; each lane is added up in the order a scalar product would use.
using Column = float __attribute__((vector_size(16)));
Column LoadColumn(const float* p) {
    Column c;
    // memcpy lets the floats sit at any address, where a direct vector load would require 16-byte
    // alignment.
    std::memcpy(&c, p, sizeof c);
    return c;
}
}  // namespace

// Requires (0, 0, 0, 1) as the bottom row of both matrices; use operator* for projections, whose
// bottom row would be lost here.
Matrix4x4 MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b) {
    const Column a0 = LoadColumn(a.m), a1 = LoadColumn(a.m + 4), a2 = LoadColumn(a.m + 8), a3 = LoadColumn(a.m + 12);
    const float* y = b.m;
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column) {
        const float* c = y + column * 4;
        Column product = a0 * c[0] + a1 * c[1] + a2 * c[2];
        // The bottom element of b's column is 0 in the first three columns and 1 in the last, so
        // a's translation joins only there.
        if (column == 3) product += a3;
        std::memcpy(r.m + column * 4, &product, sizeof product);
    }
    // Writes the bottom row exactly, so rounding cannot build up in it along a chain of products.
    r.m[3] = r.m[7] = r.m[11] = 0;
    r.m[15] = 1;
    return r;
}

Vector4 operator*(const Matrix4x4& matrix, Vector4 vector) { return Vector4(matrix.ToGlm() * vector.ToGlm()); }

// Exact comparison with no tolerance: matrices that differ by one rounding step are unequal, and
// one holding NaN does not equal itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return std::equal(a.m, a.m + 16, b.m); }

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) { return out << matrix.ToString(); }

}  // namespace engine
