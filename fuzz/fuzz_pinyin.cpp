// The pinyin text decoder: "#"-separated pieces, hexadecimal code units among them.
#include <cstdint>
#include <string>

#include "frame/common/UtilitiesCorvel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)globe::UtilitiesCorvel::DecodePinYin(text);
  (void)globe::UtilitiesCorvel::Escape(text);
  return 0;
}
