// SMTransitionStateCorvel: the phase a scene transition is in.
//   Out   covering the screen (the old scene is still shown)
//   Hold  covered; the new scene is loading
//   In    uncovering the screen over the new scene
#pragma once

#include "engine/scene/FieldCodec.h"

namespace globe {

enum class SMTransitionStateCorvel { Out = 0, Hold = 1, In = 2 };

}  // namespace globe

ENGINE_ENUM_NAMES(globe::SMTransitionStateCorvel, {globe::SMTransitionStateCorvel::Out, "Out"},
                  {globe::SMTransitionStateCorvel::Hold, "Hold"}, {globe::SMTransitionStateCorvel::In, "In"})
