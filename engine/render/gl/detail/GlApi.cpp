/*
 * Resolves the listed entry points into a local table and copies it to the shared one only when
 * none is missing, so a failed load changes nothing there.
 */
#include "engine/render/gl/detail/GlApi.h"

namespace engine::gl::detail {

GlApi gl;

bool LoadGl(GetProcFn getProc, std::string& missing) {
  GlApi api;
  missing.clear();
#define ENGINE_GL_LOAD(type, name)                                        \
  api.name = reinterpret_cast<type>(getProc("gl" #name));                 \
  if (!api.name) missing += std::string(missing.empty() ? "" : " ") + "gl" #name;
  ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
  if (!missing.empty()) return false;
  gl = api;
  return true;
}

}  // namespace engine::gl::detail
