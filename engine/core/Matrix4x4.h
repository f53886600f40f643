// Matrix4x4: 4x4 float matrices for transforms and projections.
//
// Storage is column-major and the fields are named mRowCol (m03 is row 0, column 3: the x of the
// translation), so data() can go to the GPU as it is. Matrices act on column vectors: M * v, and
// A * B applies B first. Projection matrices follow the OpenGL clip-space convention, as the original
// engine library's do: Perspective maps a view space that looks down -z onto z in [-1, 1].
// == is approximate, column by column (Vector4 ==).
#pragma once

#include <cassert>
#include <iosfwd>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

struct Matrix4x4 {
  // Column 0, then column 1, ... (see the top of the file).
  float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
  float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
  float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

  constexpr Matrix4x4() = default;
  // From four columns.
  constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
      : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
        m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
        m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
        m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
  }

  // Translation, then rotation, then scale as one matrix: TRS(t, r, s) * p == t + r * (s * p).
  static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
  static Matrix4x4 Translate(Vector3 v);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 v);
  // OpenGL-style perspective projection; fov is the vertical field of view in degrees.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  // OpenGL-style orthographic projection.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // OpenGL-style off-centre perspective projection (glFrustum).
  static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
  // An object-to-world matrix placed at from with its z axis towards to and its y axis as close to up
  // as possible (a camera's transform, not a view matrix).
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
  static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
  static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
  static float Determinant(const Matrix4x4& m) { return m.determinant(); }

  // Element by row and column.
  float& operator()(int row, int col) {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return (&m00)[col * 4 + row];
  }
  float operator()(int row, int col) const {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return (&m00)[col * 4 + row];
  }
  // Element by column-major index (row + col * 4).
  float& operator[](int index) {
    assert(index >= 0 && index < 16);
    return (&m00)[index];
  }
  float operator[](int index) const {
    assert(index >= 0 && index < 16);
    return (&m00)[index];
  }
  // The 16 floats, column-major, for uploading to the GPU.
  const float* data() const { return &m00; }
  float* data() { return &m00; }

  Vector4 GetColumn(int i) const { return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)}; }
  Vector4 GetRow(int i) const { return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)}; }
  void SetRow(int i, Vector4 r);
  // The translation part.
  Vector3 GetPosition() const { return {m03, m13, m23}; }
  void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }

  // Full transform of a point, with the perspective divide.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Transform of a point by the upper 3x4 part (no projection): faster, for affine matrices.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Transform of a direction by the upper 3x3 part (no translation).
  Vector3 MultiplyVector(Vector3 v) const;

  // The inverse; the zero matrix if this one is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  // The rotation of the upper 3x3 part with scale removed (z axis kept, y axis orthogonalised).
  Quaternion rotation() const;
  // Lengths of the x, y and z axes; x is negative when the matrix mirrors.
  Vector3 lossyScale() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

// Four rows, one per line, for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace engine
