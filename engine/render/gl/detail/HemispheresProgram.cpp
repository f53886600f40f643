// "Globe/Hemispheres": a shell around a globe whose halves are tinted by four colours, split at the
// mesh's own origin: "_BottomColor" below local y = 0, "_TopColor" above, "_WestColor" at negative
// local x and "_EastColor" at positive x, the west-east pair over the south-north one. The result
// is blended over what lies behind by its alpha; where every colour is transparent nothing is drawn.
#include "engine/render/Material.h"
#include "engine/render/gl/detail/Backend.h"

namespace engine::gl::detail {

const char* const kHemispheresFunctions = R"(
uniform vec4 uBottomColor, uTopColor, uWestColor, uEastColor;

vec4 Hemispheres() {
  vec4 ns = vLocal.y < 0.0 ? uBottomColor : uTopColor;
  vec4 ew = vLocal.x < 0.0 ? uWestColor : uEastColor;
  float a = ew.a + ns.a * (1.0 - ew.a);
  if (a <= 0.0) discard;
  return vec4((ew.rgb * ew.a + ns.rgb * ns.a * (1.0 - ew.a)) / a, a);
}
)";

void BindHemispheres(const Program& prog, const Material* m) {
  auto colour = [m](GLint at, const char* property) {
    const Color c = m->GetColor(property);
    if (at >= 0) gl.Uniform4f(at, c.r, c.g, c.b, c.a);
  };
  colour(prog.bottomColor, "_BottomColor");
  colour(prog.topColor, "_TopColor");
  colour(prog.westColor, "_WestColor");
  colour(prog.eastColor, "_EastColor");
}

}  // namespace engine::gl::detail
