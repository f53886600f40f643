// Headless contexts through EGL. Mesa's surfaceless platform needs no display server and no GPU
// (llvmpipe renders on the CPU); the device platform and the default display are fallbacks for
// other EGL implementations.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

#include "engine/render/gl/detail/Context.h"
#include "engine/render/gl/detail/GlApi.h"

namespace engine::gl::detail {
namespace {

// Matches whole names in a space-separated list, since a plain substring search would also accept
// longer names: "EGL_KHR_image" is found at the start of "EGL_KHR_image_base", but the next
// character is '_', so the search moves on. A null list, which eglQueryString returns on failure,
// counts as having no extensions.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

void* EglProc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

class EglContext final : public Context {
 public:
  // Copes with a half-opened object, because each handle keeps its EGL_NO_ value until it is
  // really owned. The context is released first, as EGL puts off destroying one that is still
  // current.
  ~EglContext() override {
    if (display_ == EGL_NO_DISPLAY) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    eglTerminate(display_);
  }

  bool gles() const override { return gles_; }
  bool windowed() const override { return false; }
  std::string kind() const override { return "EGL " + platform_; }
  bool MakeCurrent() override { return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE; }

  // CreateContext leaves the new context current, which Finish relies on when it loads the entry
  // points. Once a context exists, the result of Finish is final and no other API is tried.
  bool Open(bool preferGles, std::string& error) {
    if (!OpenDisplay(error)) return false;
    // Desktop GL first unless asked otherwise; ES 3.0 when the driver has no core profile.
    if (!preferGles && CreateContext(false)) return Finish(error);
    if (CreateContext(true)) return Finish(error);
    error = "EGL: no OpenGL 3.3 core or OpenGL ES 3.0 context (error 0x" + Hex(eglGetError()) + ")";
    return false;
  }

 private:
  static std::string Hex(EGLint v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", static_cast<unsigned>(v));
    return b;
  }

  // Stores the display only after eglInitialize succeeds, so the destructor never terminates one
  // that failed to start and the caller can simply try the next candidate.
  bool TryDisplay(EGLDisplay d, const std::string& name) {
    if (d == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) return false;
    display_ = d;
    platform_ = name;
    return true;
  }

  bool OpenDisplay(std::string& error) {
    // Querying without a display yields the client extensions, which tell what platforms can be
    // asked for before any display exists.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay && HasExtension(client, "EGL_MESA_platform_surfaceless") &&
        TryDisplay(getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr), "surfaceless"))
      return true;
    if (getPlatformDisplay && HasExtension(client, "EGL_EXT_platform_device")) {
      auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
      // At most eight devices are considered, and the first whose display initialises wins.
      EGLDeviceEXT devices[8];
      EGLint count = 0;
      if (queryDevices && queryDevices(8, devices, &count))
        for (EGLint i = 0; i < count; ++i)
          if (TryDisplay(getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr), "device")) return true;
    }
    if (TryDisplay(eglGetDisplay(EGL_DEFAULT_DISPLAY), "default display")) return true;
    error = "EGL: no display could be initialised (surfaceless, device or default)";
    return false;
  }

  // Members are set only at the very end and each failure frees what was made before it, so Open
  // can call this again for ES after the core attempt fails.
  bool CreateContext(bool es) {
    // The bound API decides which kind of context eglCreateContext makes, so this has to come
    // first.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) return false;
    const char* ext = eglQueryString(display_, EGL_EXTENSIONS);
    EGLConfig config = nullptr;
    bool configless = HasExtension(ext, "EGL_KHR_no_config_context") || HasExtension(ext, "EGL_MESA_configless_context");
    bool surfaceless = HasExtension(ext, "EGL_KHR_surfaceless_context");
    // A null config is enough only when both extensions are present: without configless contexts
    // the context needs one, and without surfaceless contexts the pbuffer does.
    if (!configless || !surfaceless) {
      EGLint attrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
      EGLint n = 0;
      if (!eglChooseConfig(display_, attrs, &config, 1, &n) || n < 1) return false;
    }
    EGLint core[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLint es3[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext c = eglCreateContext(display_, config, EGL_NO_CONTEXT, es ? es3 : core);
    if (c == EGL_NO_CONTEXT) return false;
    EGLSurface s = EGL_NO_SURFACE;
    if (!surfaceless) {
      // One pixel is enough, as the surface exists only to make the context current; the picture
      // is drawn into an offscreen framebuffer.
      EGLint pb[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
      s = eglCreatePbufferSurface(display_, config, pb);
      if (s == EGL_NO_SURFACE) {
        eglDestroyContext(display_, c);
        return false;
      }
    }
    if (!eglMakeCurrent(display_, s, s, c)) {
      eglDestroyContext(display_, c);
      if (s != EGL_NO_SURFACE) eglDestroySurface(display_, s);
      return false;
    }
    context_ = c;
    surface_ = s;
    gles_ = es;
    return true;
  }

  bool Finish(std::string& error) {
    std::string missing;
    if (!LoadGl(&EglProc, missing)) {
      error = "EGL: the context lacks OpenGL functions: " + missing;
      return false;
    }
    return true;
  }

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface surface_ = EGL_NO_SURFACE;
  std::string platform_;
  bool gles_ = false;
};

}  // namespace

std::unique_ptr<Context> CreateHeadlessContext(bool preferGles, std::string& error) {
  auto c = std::make_unique<EglContext>();
  if (!c->Open(preferGles, error)) return nullptr;
  return c;
}

}  // namespace engine::gl::detail
