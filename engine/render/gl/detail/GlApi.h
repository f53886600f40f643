// The OpenGL entry points the backend calls, loaded at run time through the context's
// GetProcAddress (EGL or SDL), so one build serves desktop OpenGL 3.3 core and OpenGL ES 3.0.
//
// Only the functions of the common subset of the two APIs are listed; every one is required.
// The types and constants come from Khronos' glcorearb.h, whose values the ES 3.0 subset shares.
#pragma once

#include <GL/glcorearb.h>

#include <string>

namespace engine::gl::detail {

// The single list behind both the table's members and their loading: each X(type, name) row is
// expanded once by GlApi to declare a pointer and once by LoadGl to fill it. To add a function,
// add one row. The name is written without its "gl" prefix, which LoadGl puts back for the lookup.
// The type must be the one belonging to that function, because LoadGl casts the untyped address to
// it and the compiler cannot notice a mismatch. A new row also raises the requirements, since a
// context lacking that function is then refused altogether.
#define ENGINE_GL_FUNCTIONS(X)                                                                           \
  X(PFNGLGETSTRINGPROC, GetString) X(PFNGLGETINTEGERVPROC, GetIntegerv) X(PFNGLGETERRORPROC, GetError)    \
  X(PFNGLENABLEPROC, Enable) X(PFNGLDISABLEPROC, Disable) X(PFNGLVIEWPORTPROC, Viewport)                \
  X(PFNGLSCISSORPROC, Scissor) X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARDEPTHFPROC, ClearDepthf)  \
  X(PFNGLCLEARSTENCILPROC, ClearStencil) X(PFNGLCLEARPROC, Clear) X(PFNGLCOLORMASKPROC, ColorMask)      \
  X(PFNGLDEPTHMASKPROC, DepthMask) X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLSTENCILFUNCPROC, StencilFunc) \
  X(PFNGLSTENCILOPPROC, StencilOp) X(PFNGLSTENCILMASKPROC, StencilMask) X(PFNGLBLENDFUNCPROC, BlendFunc) \
  X(PFNGLCULLFACEPROC, CullFace) X(PFNGLFRONTFACEPROC, FrontFace) X(PFNGLGENTEXTURESPROC, GenTextures)   \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures) X(PFNGLBINDTEXTUREPROC, BindTexture)                       \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                           \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri) X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                   \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture) X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
  X(PFNGLREADPIXELSPROC, ReadPixels) X(PFNGLGENBUFFERSPROC, GenBuffers)                                 \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
  X(PFNGLBUFFERDATAPROC, BufferData) X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                       \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)       \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                          \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) X(PFNGLDRAWELEMENTSPROC, DrawElements)           \
  X(PFNGLDRAWARRAYSPROC, DrawArrays) X(PFNGLCREATESHADERPROC, CreateShader)                             \
  X(PFNGLSHADERSOURCEPROC, ShaderSource) X(PFNGLCOMPILESHADERPROC, CompileShader)                       \
  X(PFNGLGETSHADERIVPROC, GetShaderiv) X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                   \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLATTACHSHADERPROC, AttachShader)                       \
  X(PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                           \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)   \
  X(PFNGLUSEPROGRAMPROC, UseProgram) X(PFNGLDELETESHADERPROC, DeleteShader)                             \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram) X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
  X(PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM1FPROC, Uniform1f) X(PFNGLUNIFORM3FPROC, Uniform3f)    \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                      \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv) X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                     \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers) X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)       \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer) X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)   \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                          \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers) X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)   \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer) X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)   \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                            \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer) X(PFNGLREADBUFFERPROC, ReadBuffer)                       \
  X(PFNGLFINISHPROC, Finish)

// A plain table of function pointers, called as gl.Uniform4f(...). Every pointer is null until
// LoadGl succeeds, so calling through the table earlier would jump to a null address. As the
// struct holds nothing but pointers, LoadGl can fill a separate copy and assign it in one go.
// There is one table for the whole program, and a later successful load replaces all of it.
struct GlApi {
// Turns a row into a member with a null default: X(PFNGLCLEARPROC, Clear) becomes "PFNGLCLEARPROC
// Clear = nullptr;", and LoadGl later fills that member from the address of "glClear".
#define ENGINE_GL_DECLARE(type, name) type name = nullptr;
  // Expanding the list here keeps the members and the loaded names in step, so no pointer can be
  // declared yet forgotten by the loader. The order of the rows sets only the order of the members
  // and of the names in the missing list.
  ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE
};

// The loaded entry points of the current context.
extern GlApi gl;

using GetProcFn = void* (*)(const char* name);
// Loads every entry point through getProc; false with the missing names in `missing`.
bool LoadGl(GetProcFn getProc, std::string& missing);

}  // namespace engine::gl::detail
