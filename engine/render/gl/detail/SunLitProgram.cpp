// "EarthMotion/SunLit": the earth-motion lessons' own way of drawing. The lessons work out where
// their sun is for each earth themselves and pass it as "_CustomLight" (a world direction towards
// the sun), so the terminator follows the orbit whatever lights the scene has; their city lines
// switch a highlight through "_LightValue" (1 full colour, 0 dimmed); their polar covers grow and
// shrink through "_Percent" (the part of a flat disc drawn, from its centre out to that fraction
// of the unit mesh's half-width 0.5 about its own y axis).
#include "engine/render/Material.h"
#include "engine/render/gl/detail/Backend.h"

namespace engine::gl::detail {

const char* const kSunLitFunctions = R"(
uniform vec4 uCustomLight;
uniform float uLightValue;
uniform float uPercent;

vec4 SunLit() {
  if (uPercent <= 0.0 || length(vLocal.xz) > uPercent * 0.5 + 1e-4) discard;
  vec4 c = MainTex() * uColor;
  float shade = 1.0;
  if (dot(uCustomLight.xyz, uCustomLight.xyz) > 0.0) {
    // Full light facing the sun, a faint night side, a short twilight between.
    float ndl = dot(normalize(vNormal), normalize(uCustomLight.xyz));
    shade = mix(0.12, 1.0, smoothstep(-0.1, 0.35, ndl));
  }
  shade *= mix(0.3, 1.0, clamp(uLightValue, 0.0, 1.0));
  return vec4(c.rgb * shade, c.a);
}
)";

void BindSunLit(const Program& prog, const Material* m) {
  const Vector4 light = m->GetVector("_CustomLight");
  gl.Uniform4f(prog.customLight, light.x, light.y, light.z, light.w);
  gl.Uniform1f(prog.lightValue, m->GetFloat("_LightValue"));
  gl.Uniform1f(prog.percent, m->GetFloat("_Percent"));
}

}  // namespace engine::gl::detail
