#include "engine/json/JsonUtility.h"

#include <charconv>
#include <cmath>
#include <string>

namespace engine::detail {

JsonOut JsonFloat(float value) {
  if (!std::isfinite(value)) return JsonOut();  // null, as JSON has no NaN or infinity
  // The shortest decimal of the float, taken as a double, prints back as that same decimal.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double d = value;
  std::from_chars(buffer, written.ptr, d);
  return d;
}

bool ParseJsonObject(std::string_view text, JsonIn& out, std::string& error) noexcept {
  try {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      error = "JSON parse error: the text is empty";
      return false;
    }
    out = JsonIn::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    error = std::string("JSON parse error: ") + e.what();
    return false;
  }
  if (!out.is_object()) {
    error = "JSON must represent an object type.";
    return false;
  }
  return true;
}

std::string DumpJson(const JsonOut& value, bool prettyPrint) {
  return value.dump(prettyPrint ? 4 : -1, ' ', false, JsonOut::error_handler_t::replace);
}

}  // namespace engine::detail
