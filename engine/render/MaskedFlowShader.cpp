// The built-in shader "Lessons/MaskedFlow": a diagram's moving or revealed part, unlit and alpha
// blended. "_MainTex" (tinted by "_Color") slides across the mesh by "_FlowSpeed" (texture offset
// per unit of "_CachedTime", a time its lesson writes each frame), and the alpha of "_MaskTex"
// decides how much of it shows, so a lesson reveals a part by swapping masks or makes it flow by
// running the time. Both default to nothing happening: a white mask and no flow.
#include "engine/render/detail/BuiltInShaders.h"

namespace engine::detail {

ShaderDesc MaskedFlowShader() {
  ShaderRenderState state;
  state.queue = RenderQueue::Transparent;
  state.blend = true;
  state.srcBlend = BlendFactor::SrcAlpha;
  state.dstBlend = BlendFactor::OneMinusSrcAlpha;
  state.zWrite = false;
  state.cull = CullMode::Off;
  state.transparentSort = true;
  return {"Lessons/MaskedFlow",
          ShaderProgram::MaskedFlow,
          {ShaderProperty{"_MainTex", ShaderPropertyType::Texture, {}, "white", 0, 0, {}},
           ShaderProperty{"_Color", ShaderPropertyType::Color, Vector4(1, 1, 1, 1), {}, 0, 0, {}},
           ShaderProperty{"_MaskTex", ShaderPropertyType::Texture, {}, "white", 0, 0, {}},
           ShaderProperty{"_CachedTime", ShaderPropertyType::Float, Vector4(0, 0, 0, 0), {}, 0, 0, {}},
           ShaderProperty{"_FlowSpeed", ShaderPropertyType::Vector, Vector4(0, 0, 0, 0), {}, 0, 0, {}}},
          state};
}

}  // namespace engine::detail
