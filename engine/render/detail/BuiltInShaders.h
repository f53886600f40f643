// Internal to engine/render: built-in shaders described in files of their own, each added to the
// built-in table by Shader.cpp.
#pragma once

#include "engine/render/Shader.h"

namespace engine::detail {

// "Globe/Hemispheres" (HemispheresShader.cpp).
ShaderDesc HemispheresShader();
// "Lessons/MaskedFlow" (MaskedFlowShader.cpp).
ShaderDesc MaskedFlowShader();

}  // namespace engine::detail
