// Math.h: the engine's maths in one include.
//
// Vectors, quaternions, matrices, colours, rectangles, boxes, rays and planes, plus Mathf's scalar
// functions. They reproduce the maths library of the game engine that the system's code was written
// against, because that code (and its tests) compare numbers with what the original produced:
//   - left-handed space, y up, z forward; 32-bit floats; angles in degrees at the API;
//   - Euler angles compose as Ry * Rx * Rz (z first), eulerAngles reads back in [0, 360);
//   - quaternion and matrix products apply the right operand first;
//   - vector, quaternion and colour == are approximate (see each header); Rect == is exact;
//   - Mathf::Round rounds halves to even, Mathf::Sign(0) == 1.
// Everything is a plain struct with value semantics in namespace engine; Mathf is a namespace of
// functions and constants. Nothing here reads engine time: the damping functions take deltaTime.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
