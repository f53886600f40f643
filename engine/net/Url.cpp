/*
 * Percent-escapes and unescapes byte strings for URLs and form bodies. Both public escapes run
 * through one bytewise helper and differ only in the text they pass for a space; the form and path
 * encoders build on them, and the decoder reverses either. No input is rejected, and nothing is
 * kept between calls.
 */
#include "engine/net/Url.h"

namespace engine {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string Escape(const std::string& text, const char* space) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Bytes are read as unsigned so that the shifts index kHex within 0 to 15: 0xE9 gives 14 and 9,
  // hence "%E9".
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += space;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string EscapeURL(const std::string& text) { return Escape(text, "+"); }

std::string EscapeDataString(const std::string& text) { return Escape(text, "%20"); }

std::string UnEscapeURL(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      // Skips the two digits; the loop's own step passes the "%". Decoded bytes are not scanned
      // again, so "%2520" becomes "%20", not a space.
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string FormUrlEncode(const FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += EscapeURL(name);
    out += '=';
    out += EscapeURL(value);
  }
  return out;
}

std::string EscapePath(const std::string& path) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    // Empty segments survive: "a//b" and a trailing "/" come out unchanged.
    out += EscapeDataString(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    out += '/';
    start = slash + 1;
  }
  return out;
}

}  // namespace engine
