// The built-in programs: one GLSL source, made into one program per ShaderProgram by a define, compiled on
// first use. Colours are in gamma space, as the original's mobile content expects; lighting is
// Lambert with a modest Blinn highlight, ambient from RenderSettings, up to four lights. A program
// may keep its own functions in a file of its own (SunLitProgram.cpp, HemispheresProgram.cpp,
// MaskedFlowProgram.cpp);
// they come between the shared helpers and the shared main.
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/detail/Backend.h"

namespace engine::gl::detail {
namespace {

// Assembles GLSL text and turns it into linked programs that are kept for reuse. A source is a
// header, holding the dialect's version line and the program's defines, followed by text shared by
// all programs; the defines pick which branch of the shared main is compiled. ProgramFor looks in
// the backend's table first; on a miss it compiles both stages, links them, looks up the uniform
// locations and sets the sampler units. A failed build is logged and its entry filled from the
// error program. ProgramFor needs a current GL context, while the source functions only join
// strings.
const char* Define(ShaderProgram p) {
  // Each name has to match a defined() test in kFragmentMain. A name without a branch there still
  // compiles but ends in the last #else and draws solid magenta, which is how ERROR_SHADER gets
  // its look.
  switch (p) {
    case ShaderProgram::Standard: return "STANDARD";
    case ShaderProgram::UnlitTexture: return "UNLIT_TEXTURE";
    case ShaderProgram::UnlitColor: return "UNLIT_COLOR";
    case ShaderProgram::UnlitTransparent: return "UNLIT_TRANSPARENT";
    case ShaderProgram::Sprite: return "SPRITE";
    case ShaderProgram::UI: return "UI";
    case ShaderProgram::Text: return "TEXT";
    case ShaderProgram::DepthOnly: return "DEPTH_ONLY";
    case ShaderProgram::SkyboxPanoramic: return "SKY_PANORAMIC";
    case ShaderProgram::SkyboxSixSided: return "SKY_SIX_SIDED";
    case ShaderProgram::SkyboxCubemap: return "SKY_CUBEMAP";
    case ShaderProgram::Particles: return "PARTICLES";
    case ShaderProgram::DayNight: return "DAY_NIGHT";
    case ShaderProgram::SunLit: return "SUN_LIT";
    case ShaderProgram::Hemispheres: return "HEMISPHERES";
    case ShaderProgram::MaskedFlow: return "MASKED_FLOW";
    case ShaderProgram::Error: return "ERROR_SHADER";
  }
  // Reached for a value without a case above, such as one made by a cast; it keeps the result
  // non-null for the string built in Header.
  return "ERROR_SHADER";
}

// SKY switches both stages: the vertex shader draws a full-screen triangle and the fragment
// helpers gain SkyDir. A new sky program must be listed here, or its positions go through uMVP and
// its call to SkyDir does not compile.
bool IsSky(ShaderProgram p) {
  return p == ShaderProgram::SkyboxPanoramic || p == ShaderProgram::SkyboxSixSided || p == ShaderProgram::SkyboxCubemap;
}

std::string Header(ShaderProgram p, bool gles) {
  // GLSL wants #version before anything but blanks and comments, so the header comes first and the
  // shared strings carry none. ES fragment shaders have no default precision for float, hence the
  // extra lines there.
  std::string h = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  h += std::string("#define ") + Define(p) + "\n";
  if (IsSky(p)) h += "#define SKY\n";
  return h;
}

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uMVP;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform vec4 uMainTexST;
uniform mat4 uInvViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vLocal;
out vec2 vMeshUV;
void main() {
#ifdef SKY
  // A full-screen triangle on the far plane; the direction is rebuilt per pixel.
  gl_Position = vec4(aPos.xy, 1.0, 1.0);
  vec4 w = uInvViewProj * vec4(aPos.xy, 1.0, 1.0);
  vWorld = w.xyz / w.w;
#else
  gl_Position = uMVP * vec4(aPos, 1.0);
  vWorld = (uModel * vec4(aPos, 1.0)).xyz;
#endif
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUV = aUV * uMainTexST.xy + uMainTexST.zw;
  vMeshUV = aUV;
  vColor = aColor;
  vLocal = aPos;
}
)";

// Declared ahead of every program's own functions, which may therefore use these names. AlphaTest
// keeps a fragment whose alpha equals the cutoff, and Clip keeps one lying on the rectangle's
// edge. With uRotation at a quarter turn, SkyDir maps the view direction (0, 0, 1) to (1, 0, 0).
const char* kFragmentHelpers = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vLocal;
in vec2 vMeshUV;             // the mesh's own texture coordinates, without _MainTex's tiling
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uTexMode;        // 1: the glyph atlas, coverage in red
uniform float uCutoff;       // < 0: no alpha test
uniform float uFill;         // sprites: the mesh's u beyond it is not drawn (a fill from the left)
uniform int uClipOn;
uniform vec4 uClipRect;      // xMin, yMin, xMax, yMax in model space
uniform int uPremultiply;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[4];    // w = 0: direction towards the light; w = 1: position
uniform vec4 uLightColor[4];  // colour * intensity
uniform vec4 uLightParams[4]; // x: range, y: cos(half spot angle), z: 1 for spots
uniform vec4 uLightDir[4];    // spot direction
uniform vec3 uCameraPos;
uniform float uGloss;
uniform vec3 uEmission;
uniform vec4 uTint;
uniform float uExposure;
uniform float uRotation;      // radians about y
uniform sampler2D uFaces[6];  // front (+z), back, left, right, up, down
uniform sampler2D uDayTex;    // the day map of DAY_NIGHT

vec4 MainTex() {
  vec4 t = texture(uMainTex, vUV);
  if (uTexMode == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  return t;
}

void Clip() {
  if (uClipOn == 1 && (vLocal.x < uClipRect.x || vLocal.y < uClipRect.y || vLocal.x > uClipRect.z || vLocal.y > uClipRect.w))
    discard;
}

void AlphaTest(float a) {
  if (uCutoff >= 0.0 && a < uCutoff) discard;
}

#ifdef SKY
vec3 SkyDir() {
  vec3 d = normalize(vWorld - uCameraPos);
  float c = cos(uRotation), s = sin(uRotation);
  // Turning the sky by +rotation turns the lookup the other way.
  return vec3(c * d.x + s * d.z, d.y, -s * d.x + c * d.z);
}
#endif
)";

// The shared main: each program's branch, some of them calling the functions of their own files.
const char* kFragmentMain = R"(
void main() {
#if defined(STANDARD)
  vec4 albedo = MainTex() * uColor;
  AlphaTest(albedo.a);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorld);
  vec3 diffuse = uAmbient;
  vec3 highlight = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uLightCount) break;
    vec3 l;
    float atten = 1.0;
    if (uLightPos[i].w == 0.0) {
      l = normalize(uLightPos[i].xyz);
    } else {
      vec3 d = uLightPos[i].xyz - vWorld;
      float dist = length(d);
      l = d / max(dist, 1e-5);
      float r = max(uLightParams[i].x, 1e-5);
      float f = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
      atten = f * f;
      if (uLightParams[i].z > 0.5) {
        float cosAngle = dot(-l, normalize(uLightDir[i].xyz));
        atten *= smoothstep(uLightParams[i].y, mix(uLightParams[i].y, 1.0, 0.2), cosAngle);
      }
    }
    float ndl = max(dot(n, l), 0.0);
    diffuse += uLightColor[i].rgb * ndl * atten;
    vec3 h = normalize(l + v);
    float shininess = 2.0 + 126.0 * uGloss * uGloss;
    highlight += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), shininess) * atten * 0.25 * uGloss * step(0.0, ndl);
  }
  fragColor = vec4(albedo.rgb * diffuse + highlight + uEmission, albedo.a);
#elif defined(DAY_NIGHT)
  // How far the directional lights face this point: > 0 day, < 0 night. No light: all day.
  vec3 n = normalize(vNormal);
  vec3 diffuse = uAmbient;
  float facing = -1.0;
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    if (i >= uLightCount) break;
    if (uLightPos[i].w != 0.0) continue;
    float ndl = dot(n, normalize(uLightPos[i].xyz));
    facing = max(facing, ndl);
    diffuse += uLightColor[i].rgb * max(ndl, 0.0);
    any = true;
  }
  if (!any) { facing = 1.0; diffuse = vec3(1.0); }
  vec3 day = texture(uDayTex, vUV).rgb * uColor.rgb * diffuse;
  vec3 night = MainTex().rgb;
  fragColor = vec4(mix(night, day, smoothstep(-0.08, 0.12, facing)), 1.0);
#elif defined(SUN_LIT)
  fragColor = SunLit();
#elif defined(HEMISPHERES)
  fragColor = Hemispheres();
#elif defined(MASKED_FLOW)
  fragColor = MaskedFlow();
#elif defined(UNLIT_TEXTURE)
  fragColor = vec4(MainTex().rgb, 1.0);
#elif defined(UNLIT_COLOR)
  fragColor = uColor;
#elif defined(UNLIT_TRANSPARENT)
  vec4 c = MainTex();
  AlphaTest(c.a);
  fragColor = c;
#elif defined(SPRITE) || defined(PARTICLES)
  // The mesh's own u, so that a scrolled or tiled texture does not cut the sprite.
  if (vMeshUV.x > uFill) discard;
  vec4 c = MainTex() * uColor * vColor;
  AlphaTest(c.a);
  if (uPremultiply == 1) c.rgb *= c.a;
  fragColor = c;
#elif defined(UI) || defined(TEXT)
  Clip();
  vec4 c = MainTex() * uColor * vColor;
  if (uCutoff >= 0.0 && c.a < 0.001) discard;
  fragColor = c;
#elif defined(DEPTH_ONLY)
  fragColor = vec4(0.0);
#elif defined(SKY_PANORAMIC)
  vec3 d = SkyDir();
  float u = 0.5 + atan(d.x, d.z) / 6.28318530718;
  float vv = 0.5 + asin(clamp(d.y, -1.0, 1.0)) / 3.14159265359;
  // The seam at the back: sample without the derivative jump of u wrapping from 1 to 0.
  vec4 t = textureGrad(uMainTex, vec2(u, vv), vec2(0.0), vec2(0.0));
  fragColor = vec4(t.rgb * uTint.rgb * 2.0 * uExposure, 1.0);
#elif defined(SKY_SIX_SIDED)
  vec3 d = SkyDir();
  vec3 a = abs(d);
  vec4 t;
  if (a.z >= a.x && a.z >= a.y) {
    if (d.z > 0.0) t = texture(uFaces[0], vec2(d.x / a.z, d.y / a.z) * 0.5 + 0.5);
    else t = texture(uFaces[1], vec2(-d.x / a.z, d.y / a.z) * 0.5 + 0.5);
  } else if (a.x >= a.y) {
    if (d.x < 0.0) t = texture(uFaces[2], vec2(d.z / a.x, d.y / a.x) * 0.5 + 0.5);
    else t = texture(uFaces[3], vec2(-d.z / a.x, d.y / a.x) * 0.5 + 0.5);
  } else {
    if (d.y > 0.0) t = texture(uFaces[4], vec2(d.x / a.y, -d.z / a.y) * 0.5 + 0.5);
    else t = texture(uFaces[5], vec2(d.x / a.y, d.z / a.y) * 0.5 + 0.5);
  }
  fragColor = vec4(t.rgb * uTint.rgb * 2.0 * uExposure, 1.0);
#elif defined(SKY_CUBEMAP)
  fragColor = vec4(uTint.rgb * 2.0 * uExposure, 1.0);
#else
  fragColor = vec4(1.0, 0.0, 1.0, 1.0);
#endif
}
)";

// Returns a shader the caller has to delete, or 0 with the driver's message in log. On success log
// is left as it was.
GLuint Compile(GLenum type, const std::string& src, std::string& log) {
  GLuint s = gl.CreateShader(type);
  const char* p = src.c_str();
  // The null length array makes GL read up to the terminating NUL. GL copies the text during the
  // call, so src need not outlive it.
  gl.ShaderSource(s, 1, &p, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[4096];
    GLsizei n = 0;
    gl.GetShaderInfoLog(s, sizeof buf, &n, buf);
    // n leaves out the terminator and is limited by buf: of a 6000-character message the first
    // 4095 are kept.
    log.assign(buf, static_cast<size_t>(n));
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Both source functions work without a context, since the dialect comes from the flag alone.
std::string VertexSource(ShaderProgram p, bool gles) { return Header(p, gles) + kVertex; }
std::string FragmentSource(ShaderProgram p, bool gles) {
  // GLSL needs a function declared before its use, so main comes last. The functions of all three
  // program files go into every fragment shader, not just their own: a global name declared in two
  // of them would stop all programs from building, the error program too.
  return Header(p, gles) + kFragmentHelpers + kSunLitFunctions + kHemispheresFunctions + kMaskedFlowFunctions +
         kFragmentMain;
}

// The reference points into programs_, so it holds only as long as that table keeps its elements
// in place and the backend lives.
const Program& Backend::ProgramFor(ShaderProgram p) {
  if (auto it = programs_.find(p); it != programs_.end()) return it->second;
  Program prog;
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource(p, gles()), log);
  // The fragment stage is skipped once the vertex stage has failed, so log still holds the first
  // error.
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, FragmentSource(p, gles()), log) : 0;
  if (vs && fs) {
    GLuint id = gl.CreateProgram();
    gl.AttachShader(id, vs);
    gl.AttachShader(id, fs);
    gl.LinkProgram(id);
    GLint ok = 0;
    gl.GetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok) {
      prog.id = id;
    } else {
      char buf[4096];
      GLsizei n = 0;
      gl.GetProgramInfoLog(id, sizeof buf, &n, buf);
      log.assign(buf, static_cast<size_t>(n));
      gl.DeleteProgram(id);
    }
  }
  // Deleting a shader attached to a living program only marks it; GL frees it together with the
  // program. After a failed link nothing holds the shaders and they go at once.
  if (vs) gl.DeleteShader(vs);
  if (fs) gl.DeleteShader(fs);
  if (!prog.id) {
    // A program that does not build is a bug in the sources above; draw with the error program.
    Log::Error(std::string("OpenGL: the built-in program ") + Define(p) + " does not build: " + log);
    // Recurses one level at most, because Error itself takes the next line. The entry becomes a
    // copy of the error program's id and locations, so a failing p is compiled and logged once and
    // later calls find it in the table.
    if (p != ShaderProgram::Error) return programs_[p] = ProgramFor(ShaderProgram::Error);
    // If even the error program fails, an entry without a program is stored and later calls return
    // it without another attempt.
    return programs_[p] = prog;
  }
  // A uniform the linker dropped gives -1, which is normal here: a program uses only part of the
  // shared declarations. GL ignores uploads to -1, so a misspelt name also goes unnoticed.
  auto loc = [&](const char* n) { return gl.GetUniformLocation(prog.id, n); };
  prog.mvp = loc("uMVP");
  prog.model = loc("uModel");
  prog.normalMatrix = loc("uNormalMatrix");
  prog.mainTexST = loc("uMainTexST");
  prog.color = loc("uColor");
  prog.mainTex = loc("uMainTex");
  prog.texMode = loc("uTexMode");
  prog.cutoff = loc("uCutoff");
  prog.fill = loc("uFill");
  prog.clipOn = loc("uClipOn");
  prog.clipRect = loc("uClipRect");
  prog.ambient = loc("uAmbient");
  prog.lightCount = loc("uLightCount");
  // For an array the plain name gives the location of element 0, from which one call can upload
  // several elements.
  prog.lightPos = loc("uLightPos");
  prog.lightColor = loc("uLightColor");
  prog.lightParams = loc("uLightParams");
  prog.lightDir = loc("uLightDir");
  prog.cameraPos = loc("uCameraPos");
  prog.gloss = loc("uGloss");
  prog.emission = loc("uEmission");
  prog.invViewProj = loc("uInvViewProj");
  prog.tint = loc("uTint");
  prog.exposure = loc("uExposure");
  prog.rotation = loc("uRotation");
  prog.premultiply = loc("uPremultiply");
  prog.dayTex = loc("uDayTex");
  prog.customLight = loc("uCustomLight");
  prog.lightValue = loc("uLightValue");
  prog.percent = loc("uPercent");
  prog.bottomColor = loc("uBottomColor");
  prog.topColor = loc("uTopColor");
  prog.westColor = loc("uWestColor");
  prog.eastColor = loc("uEastColor");
  prog.maskTex = loc("uMaskTex");
  prog.flowOffset = loc("uFlowOffset");
  // Uniform1i writes to the program in use, so this must come first. The program stays in use on
  // return, whereas a table hit changes nothing in GL; callers should not rely on either.
  gl.UseProgram(prog.id);
  if (prog.mainTex >= 0) gl.Uniform1i(prog.mainTex, 0);
  // Each element of a sampler array has its own location, asked for by its indexed name. The faces
  // take units 1 to 6 in the order of the uFaces declaration, so up, uFaces[4], is read from unit
  // 5.
  for (int i = 0; i < 6; ++i) {
    GLint face = loc(("uFaces[" + std::to_string(i) + "]").c_str());
    if (face >= 0) gl.Uniform1i(face, 1 + i);
  }
  // Sampler units are stored in the program, so setting them once after the link is enough. Left
  // at the default 0, these samplers would read the main texture's unit.
  if (prog.dayTex >= 0) gl.Uniform1i(prog.dayTex, kDayTexUnit);
  if (prog.maskTex >= 0) gl.Uniform1i(prog.maskTex, kMaskTexUnit);
  return programs_[p] = prog;
}

}  // namespace engine::gl::detail
