// What the clip and controller file readers share: one fault type that the reader turns into its
// one error line, and the checks of JSON members people write by hand.
#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::detail {

struct AnimFileError {
  std::string message;
};

[[noreturn]] inline void FailFile(const std::string& message) { throw AnimFileError{message}; }

// Refuses a member not in allowed (a typo must not pass as a default).
inline void OnlyMembers(const nlohmann::json& obj, std::initializer_list<const char*> allowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) FailFile("unknown member \"" + it.key() + "\"");
  }
}

// A text member; "" when absent and not required.
inline std::string TextMember(const nlohmann::json& obj, const char* key, bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) FailFile(std::string("\"") + key + "\" is missing");
    return {};
  }
  if (!it->is_string()) FailFile(std::string("\"") + key + "\" is not a text");
  return it->get<std::string>();
}

}  // namespace engine::detail
