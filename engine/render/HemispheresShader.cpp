// The built-in shader "Globe/Hemispheres": a shell around a globe that tints its halves. Its four
// colours split the mesh at its own origin: "_BottomColor" below local y = 0 and "_TopColor" above
// (the southern and northern hemispheres), "_WestColor" at negative local x and "_EastColor" at
// positive x (turn the shell to put the boundary where it belongs); the west-east pair is drawn
// over the south-north one. Unlit and alpha blended, so a colour's alpha is how strongly its half
// shows: every colour is transparent until a material or its lesson fades it in.
#include "engine/render/detail/BuiltInShaders.h"

namespace engine::detail {

ShaderDesc HemispheresShader() {
  auto colour = [](const char* name) {
    return ShaderProperty{name, ShaderPropertyType::Color, Vector4(1, 1, 1, 0), {}, 0, 0, {}};
  };
  ShaderRenderState state;
  state.queue = RenderQueue::Transparent;
  state.blend = true;
  state.srcBlend = BlendFactor::SrcAlpha;
  state.dstBlend = BlendFactor::OneMinusSrcAlpha;
  state.zWrite = false;
  state.transparentSort = true;
  return {"Globe/Hemispheres", ShaderProgram::Hemispheres,
          {colour("_BottomColor"), colour("_TopColor"), colour("_WestColor"), colour("_EastColor")}, state};
}

}  // namespace engine::detail
