// The animated sample model, made in code as a binary glTF 2.0 file (".glb"): a small satellite
// that turns and bobs (node animation) and waves a skinned arm (joint animation).
//
//   std::string glb = MakeAnimatedModelGlb({4.0, 0.5});
//
// Nodes: "Satellite" (the animated root) with "Body" (a box), "Arm" (a skinned bar along +x)
// and the joints "ArmRoot" / "ArmRoot/ArmTip" that the bar's vertices follow. One animation,
// "Orbit", of `seconds`: Satellite turns once about +y and bobs up and down by a tenth of
// `size`; ArmTip swings 45 degrees up and down about +z, bending the bar. The bytes depend only
// on the inputs.
#pragma once

#include <string>

namespace contentbuilder {

struct AnimatedModelInput {
  double seconds = 4.0;  // the animation's length
  double size = 0.5;     // the body's edge
};

std::string MakeAnimatedModelGlb(const AnimatedModelInput& in);

}  // namespace contentbuilder
