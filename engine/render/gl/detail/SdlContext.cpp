// A window for a person: SDL2 with a GL 3.3 core context (ES 3.0 as fallback). The screen
// picture is blitted into the window, scaled to fit and centred; window events become engine
// input (the mouse as the desktop mouse, which engine::Input also turns into touch 0; keys as
// keys, so Escape is the phone's back key) and closing the window asks the application to quit.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/render/gl/detail/Context.h"
#include "engine/render/gl/detail/GlApi.h"

namespace engine::gl::detail {
namespace {

// Engine codes for printable keys equal SDL's, so those are cast; the rest are mapped by range or
// one by one. Keys without a match give None, which PollEvents drops.
KeyCode KeyFromSdl(SDL_Keycode k) {
  // The numeric ranges cover space, punctuation and digits (32 to 64) and the brackets to the
  // backquote (91 to 96). The capitals between them are left out, as SDL names letter keys by
  // their lower-case codes.
  if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9) || (k >= 32 && k <= 64) || (k >= 91 && k <= 96) ||
      k == SDLK_BACKSPACE || k == SDLK_TAB || k == SDLK_RETURN || k == SDLK_ESCAPE || k == SDLK_DELETE)
    return static_cast<KeyCode>(k);
  if (k == SDLK_AC_BACK) return KeyCode::Escape;
  // Relies on both enumerations numbering these keys in a row: F5 is F1 + 4 in either.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  // SDL places keypad 0 after keypad 9, so it cannot join this range and has its own case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MENU: return KeyCode::Menu;
    default: return KeyCode::None;
  }
}

// SDL counts left 1, middle 2, right 3, while the engine counts left 0, right 1, middle 2. Further
// buttons just shift down: SDL's 4 becomes 3.
int ButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return b - 1;
  }
}

// Owns the window and its GL context. Open must succeed before the other methods are used, since
// they pass the handles on without checking them.
class SdlContext final : public Context {
 public:
  // Undoes Open in reverse order. Open can stop at several points, so each step is undone only if
  // it was reached.
  ~SdlContext() override {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool gles() const override { return gles_; }
  bool windowed() const override { return true; }
  std::string kind() const override { return std::string("SDL window (") + SDL_GetCurrentVideoDriver() + ")"; }
  bool MakeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
  // The size in pixels, which on a high-density display is larger than the window size that mouse
  // positions refer to.
  void DrawableSize(int& w, int& h) const override { SDL_GL_GetDrawableSize(window_, &w, &h); }
  void Swap() override { SDL_GL_SwapWindow(window_); }

  // Starts SDL's video part, sizes and creates the window, then tries for a context and loads the
  // GL functions. On failure it returns false with the reason in error and leaves what it has
  // opened to the destructor.
  bool Open(const WindowSettings& s, std::string& error) {
    // A window needs a display server: without SDL_VIDEODRIVER, ask for one (SDL would otherwise
    // fall back to its offscreen driver, a "window" nobody sees).
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not set.
    if (!requested || !*requested) {
      const char* wayland = std::getenv("WAYLAND_DISPLAY");
      SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("SDL: no display: ") + SDL_GetError();
      return false;
    }
    // Set at once, so that the destructor balances the start even if a later step fails.
    initialised_ = true;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // These drivers show nothing, so they are refused unless the environment asked for a driver
    // itself.
    if ((driver == "offscreen" || driver == "dummy") && !(requested && *requested)) {
      error = "SDL: no display (only the " + driver + " video driver)";
      return false;
    }
    int width = s.width, height = s.height;
    if (width <= 0 || height <= 0) {
      // The screen's size, or smaller to fit the display with room for the window's frame.
      width = std::max(1, s.screenWidth);
      height = std::max(1, s.screenHeight);
      SDL_Rect usable;
      if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The factor never enlarges. A 1000x1800 screen on a display with 2000x1000 usable gives
        // min(1, 1.8, 0.5) = 0.5, a window of 500x900 with the aspect kept.
        float f = std::min({1.0f, 0.9f * usable.w / width, 0.9f * usable.h / height});
        width = std::max(1, static_cast<int>(width * f));
        height = std::max(1, static_cast<int>(height * f));
      }
    }
    // Desktop GL is tried first, then ES; preferGles skips the first round.
    for (bool es : {false, true}) {
      if (!es && s.preferGles) continue;
      // Wipes what the round before asked for. The attributes must be set before the window and
      // the context are created, as SDL reads them then.
      SDL_GL_ResetAttributes();
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      // The second round reuses the window of the first, so a failed desktop context does not open
      // a second one.
      if (!window_) {
        window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
          error = std::string("SDL: cannot open a window: ") + SDL_GetError();
          return false;
        }
      }
      context_ = SDL_GL_CreateContext(window_);
      if (!context_) continue;
      gles_ = es;
      std::string missing;
      // SDL makes a new context current, and the function addresses are looked up while it is.
      if (!LoadGl([](const char* n) { return SDL_GL_GetProcAddress(n); }, missing)) {
        error = "SDL: the context lacks OpenGL functions: " + missing;
        return false;
      }
      SDL_GL_SetSwapInterval(0);  // the player paces frames itself
      return true;
    }
    error = std::string("SDL: no OpenGL 3.3 core or ES 3.0 context: ") + SDL_GetError();
    return false;
  }

  // Empties SDL's queue and passes the events on in the order they came. The two sizes are those
  // of the engine's screen, which ToScreen needs to map the mouse.
  void PollEvents(int screenWidth, int screenHeight) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          Application::Quit(0);
          break;
        case SDL_MOUSEMOTION:
          Push(InputEvent::Type::MouseMove, 0, ToScreen(e.motion.x, e.motion.y, screenWidth, screenHeight));
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          Vector2 p = ToScreen(e.button.x, e.button.y, screenWidth, screenHeight);
          // The move goes first, so the engine's pointer is already in place when the button
          // changes, even if no motion event came before.
          Push(InputEvent::Type::MouseMove, 0, p);
          Push(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp,
               ButtonFromSdl(e.button.button), p);
          break;
        }
        case SDL_MOUSEWHEEL: {
          InputEvent ev;
          ev.type = InputEvent::Type::Scroll;
          ev.delta = Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
          InputInjector::Push(ev);
          break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          // Holding a key makes SDL send repeated key-down events; dropping them leaves one
          // KeyDown for each press.
          if (e.key.repeat) break;
          KeyCode k = KeyFromSdl(e.key.keysym.sym);
          if (k == KeyCode::None) break;
          InputEvent ev;
          ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
          ev.key = k;
          InputInjector::Push(ev);
          break;
        }
        default:
          break;
      }
    }
  }

 private:
  static void Push(InputEvent::Type type, int id, Vector2 p) {
    InputEvent ev;
    ev.type = type;
    ev.id = id;
    ev.position = p;
    InputInjector::Push(ev);
  }

  // Window coordinates (top-left origin, window points) to screen pixels (bottom-left origin)
  // through the letterboxed placement the picture is shown with.
  Vector2 ToScreen(int x, int y, int sw, int sh) const {
    int ww = 0, wh = 0;
    // Mouse events come in window points, so the placement is worked out from the window size
    // rather than from the drawable pixels.
    SDL_GetWindowSize(window_, &ww, &wh);
    // Without a size there is no scale to divide by, so the position is passed on unchanged.
    if (ww <= 0 || wh <= 0 || sw <= 0 || sh <= 0) return Vector2(static_cast<float>(x), static_cast<float>(y));
    float scale = std::min(static_cast<float>(ww) / sw, static_cast<float>(wh) / sh);
    float ox = (ww - sw * scale) / 2, oy = (wh - sh * scale) / 2;
    // The half aims at the middle of the point. For an 800x1600 screen in a 1000x800 window (scale
    // 0.5, ox 300, oy 0) the point (500, 0) becomes (401, 1599). Points on the bars fall outside
    // the screen: x = 100 gives -399.
    float sx = (x + 0.5f - ox) / scale;
    float sy = (y + 0.5f - oy) / scale;
    return Vector2(sx, static_cast<float>(sh) - sy);
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool initialised_ = false;
  bool gles_ = false;
};

}  // namespace

// Returns null with error filled in when Open fails; leaving the function then destroys the
// half-opened context.
std::unique_ptr<Context> CreateWindowContext(const WindowSettings& settings, std::string& error) {
  auto c = std::make_unique<SdlContext>();
  if (!c->Open(settings, error)) return nullptr;
  return c;
}

}  // namespace engine::gl::detail
