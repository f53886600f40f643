// Number parsing and composite formats driven by text from content and replies.
#include <string>

#include "engine/core/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)engine::TryParseFloat(text);
  (void)engine::TryParseDouble(text);
  (void)engine::TryParseInt(text);
  if (auto v = engine::TryParseDouble(text)) (void)engine::ToString(*v, "F2");
  try {
    (void)engine::Format(text, 1.5f, std::string("x"), 7);
  } catch (const engine::FormatError&) {
  }
  return 0;
}
