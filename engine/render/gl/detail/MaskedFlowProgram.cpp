// "Lessons/MaskedFlow": the main texture shifted by "_FlowSpeed" x "_CachedTime" and tinted by
// "_Color", its alpha multiplied by the alpha of "_MaskTex" at the mesh's own texture coordinates
// (the mask neither flows nor takes the main texture's tiling).
#include "engine/render/Material.h"
#include "engine/render/gl/detail/Backend.h"

namespace engine::gl::detail {

const char* const kMaskedFlowFunctions = R"(
uniform sampler2D uMaskTex;
uniform vec4 uFlowOffset;  // xy

vec4 MaskedFlow() {
  vec4 c = texture(uMainTex, vUV + uFlowOffset.xy) * uColor;
  c.a *= texture(uMaskTex, vMeshUV).a;
  if (c.a <= 0.0) discard;
  return c;
}
)";

void BindMaskedFlow(const Program& prog, const Material* m) {
  const Vector4 speed = m->GetVector("_FlowSpeed");
  const float time = m->GetFloat("_CachedTime");
  gl.Uniform4f(prog.flowOffset, speed.x * time, speed.y * time, 0, 0);
}

}  // namespace engine::gl::detail
