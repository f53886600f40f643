/*
 * Builds, combines, applies and takes apart 4x4 float transforms for column vectors: the basis
 * axes sit in the first three columns and the translation in the fourth. Rotate and LookAt go
 * through TRS, and rotation() and lossyScale() read its columns back. The projection builders fill
 * the bottom row so that w becomes -z, which only MultiplyPoint divides out. There is no shared
 * state, and apart from SetRow the operations return new values.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>
#include <ostream>
#include <type_traits>

namespace engine {

// data() and the index operators treat the sixteen fields as one array.
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float));
// Standard layout keeps the fields in declaration order with the first at the object's own
// address, which array-style access depends on.
static_assert(std::is_standard_layout_v<Matrix4x4>);

// Scales first, then rotates, then translates, because each scale factor multiplies a whole
// rotation column. q must have unit length or the columns stop being orthonormal. A 90 degree turn
// about y, q = (0, 0.7071, 0, 0.7071), gives yy = 1 and wy = 1, so m02 = s.z and m00 = 0: local z
// ends up along world x. The rest of the bottom row is not assigned and relies on a new matrix
// starting at zero.
Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
  float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
  float xx = q.x * x, yy = q.y * y, zz = q.z * z;
  float xy = q.x * y, xz = q.x * z, yz = q.y * z;
  float wx = q.w * x, wy = q.w * y, wz = q.w * z;
  Matrix4x4 m;
  m.m00 = (1.0f - (yy + zz)) * s.x;
  m.m10 = (xy + wz) * s.x;
  m.m20 = (xz - wy) * s.x;
  m.m01 = (xy - wz) * s.y;
  m.m11 = (1.0f - (xx + zz)) * s.y;
  m.m21 = (yz + wx) * s.y;
  m.m02 = (xz + wy) * s.z;
  m.m12 = (yz - wx) * s.z;
  m.m22 = (1.0f - (xx + yy)) * s.z;
  m.m03 = pos.x;
  m.m13 = pos.y;
  m.m23 = pos.z;
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  Matrix4x4 m = identity();
  m.m03 = v.x;
  m.m13 = v.y;
  m.m23 = v.z;
  return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  Matrix4x4 m;
  m.m00 = v.x;
  m.m11 = v.y;
  m.m22 = v.z;
  m.m33 = 1.0f;
  return m;
}

// fov is the full vertical angle in degrees. Visible points have negative z, and depth lands in
// [-1, 1] after the divide by w. With zNear 1 and zFar 3, m22 = -2 and m23 = -3: z = -1 gives -1 /
// 1 = -1, and z = -3 gives 3 / 3 = 1. Equal planes divide by zero.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  float deltaZ = zNear - zFar;
  Matrix4x4 m;
  m.m00 = cotangent / aspect;
  m.m11 = cotangent;
  m.m22 = (zFar + zNear) / deltaZ;
  m.m23 = 2.0f * zNear * zFar / deltaZ;
  m.m32 = -1.0f;
  return m;
}

// Maps the box linearly to [-1, 1] on each axis and leaves w at 1. For left 0 and right 10, m00 =
// 0.2 and m03 = -1, so x = 10 gives 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m;
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  m.m33 = 1.0f;
  return m;
}

// The four bounds are measured on the near plane. An off-centre window is corrected in column 2,
// not column 3, because the shift must grow with depth to survive the divide by -z.
Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m;
  m.m00 = 2.0f * zNear / (right - left);
  m.m02 = (right + left) / (right - left);
  m.m11 = 2.0f * zNear / (top - bottom);
  m.m12 = (top + bottom) / (top - bottom);
  m.m22 = -(zFar + zNear) / (zFar - zNear);
  m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
  m.m32 = -1.0f;
  return m;
}

// Gives the local-to-world placement of an object at from facing to, not a view matrix; its
// inverse goes from world to local.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

void Matrix4x4::SetRow(int i, Vector4 r) {
  (*this)(i, 0) = r.x;
  (*this)(i, 1) = r.y;
  (*this)(i, 2) = r.z;
  (*this)(i, 3) = r.w;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 r(m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23);
  // For affine matrices this w is 1, and MultiplyPoint3x4 gives the same result without the
  // divide. Under a perspective matrix a point with z = 0 has w = 0, and the result is not finite.
  float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
  return r * w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the translation column, so it suits directions and offsets. Length still changes with
// scale.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

// Divides the adjugate by the determinant. Reading and writing use the same flat index, so the
// formula holds for row or column storage alike.
Matrix4x4 Matrix4x4::inverse() const {
  // Cofactors in double: TRS matrices with large translations lose too much in float.
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = (*this)[i];
  double inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Reuses four cofactors already computed. Scale (2, 4, 5) gives inv[0] = 20 and det = 40, hence
  // 0.5.
  double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Singular, NaN and infinite input all yield the zero matrix, the only sign of failure a caller
  // gets. Nearly singular matrices still pass.
  if (det == 0.0 || !std::isfinite(det)) return zero();
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r[i] = static_cast<float>(inv[i] / det);
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
  return r;
}

float Matrix4x4::determinant() const {
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = (*this)[i];
  // Expansion by 2x2 minors of the first two and last two columns.
  double s0 = a[0] * a[5] - a[1] * a[4];
  double s1 = a[0] * a[6] - a[2] * a[4];
  double s2 = a[0] * a[7] - a[3] * a[4];
  double s3 = a[1] * a[6] - a[2] * a[5];
  double s4 = a[1] * a[7] - a[3] * a[5];
  double s5 = a[2] * a[7] - a[3] * a[6];
  double c5 = a[10] * a[15] - a[11] * a[14];
  double c4 = a[9] * a[15] - a[11] * a[13];
  double c3 = a[9] * a[14] - a[10] * a[13];
  double c2 = a[8] * a[15] - a[11] * a[12];
  double c1 = a[8] * a[14] - a[10] * a[12];
  double c0 = a[8] * a[13] - a[9] * a[12];
  return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

// The x column is not read, so mirroring has to be carried by the sign in lossyScale().
Quaternion Matrix4x4::rotation() const {
  return Quaternion::LookRotation(Vector3(m02, m12, m22), Vector3(m01, m11, m21));
}

Vector3 Matrix4x4::lossyScale() const {
  Vector3 x(m00, m10, m20), y(m01, m11, m21), z(m02, m12, m22);
  Vector3 s(x.magnitude(), y.magnitude(), z.magnitude());
  // A negative triple product means the axes are mirrored. Which axis was flipped cannot be
  // recovered, so x takes the sign: scale (1, -1, 1) reads back as (-1, 1, 1).
  if (Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f) s.x = -s.x;
  return s;
}

// The product applies b first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    }
  }
  return r;
}

// Keeps w undivided; v.w = 1 includes the translation and 0 drops it.
Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

// Any tolerance comes from Vector4's own comparison.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 4; ++i)
    if (a.GetColumn(i) != b.GetColumn(i)) return false;
  return true;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
  for (int row = 0; row < 4; ++row) {
    os << m(row, 0) << '\t' << m(row, 1) << '\t' << m(row, 2) << '\t' << m(row, 3) << '\n';
  }
  return os;
}

}  // namespace engine
