// CameraTransform: a camera pose, as the earth-motion lessons hand theirs back. Plain stored
// values, no logic.
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace globe {

struct CameraTransform {
  engine::Vector3 Position;
  engine::Quaternion Rotation;
};

}  // namespace globe
