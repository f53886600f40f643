// The engine boundary: every place where engine code calls code it does not control (lifecycle
// hooks, task steps, event, button and host-message handlers, queued main-loop work, the frame's
// systems, tween callbacks). No exception crosses it: whatever escapes (a std::exception or
// anything else) is logged as an Exception line, "Type: message (in where)", with the name of
// the object it concerns as context, and the caller carries on.
//
//   Guard("sceneLoaded", "", [&] { SceneManager::sceneLoaded(scene, mode); });
//   Guard([&] { return b->TypeName() + ".Update"; }, [&] { return b->name(); }, [&] { b->Update(); });
//
// where and context are texts or functions that give one; a function is called only when
// something was caught, so the hot path builds no strings. Guard answers whether fn ran to its
// end. Catches that handle an expected error (a number that does not parse, a file that does not
// load) stay where they are: this is only for faults that must not stop the frame.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// The text of the exception being handled: "Type: message" for a std::exception, "unknown
// exception" for anything else. Call only inside a catch block.
std::string CurrentExceptionText();
// Logs the exception being handled at a boundary. Never throws.
void LogBoundaryFault(std::string_view where, std::string_view context) noexcept;

namespace detail {
template <typename T>
decltype(auto) BoundaryText(const T& t) {
  if constexpr (std::is_invocable_v<const T&>) return t();
  else return std::string_view(t);
}
}  // namespace detail

template <typename Where, typename Context, typename Fn>
bool Guard(const Where& where, const Context& context, Fn&& fn) noexcept {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (...) {
    try {
      LogBoundaryFault(detail::BoundaryText(where), detail::BoundaryText(context));
    } catch (...) {  // building the texts failed (out of memory): nothing more to say
    }
    return false;
  }
}

}  // namespace engine
