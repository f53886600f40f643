/*
 * Converts colours between gamma and linear space, between RGB and HSV, and to and from HTML-style
 * strings. The HSV pair splits the hue circle into six sextants: RGBToHSV chooses by the dominant
 * component, HSVToRGB by the whole part of h * 6. TryParseHtmlString hands text starting with '#'
 * to ParseHex and looks other text up in kNamedColors; either way a Color32 comes out and is
 * converted to Color.
 */
#include "engine/core/Color.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ostream>

namespace engine {

Color Color::linear() const {
  return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
  return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

namespace {

// offset picks the sextant of the dominant component (0 red, 2 green, 4 blue).
void RGBToHSVHelper(float offset, float dominant, float one, float two, float& h, float& s, float& v) {
  v = dominant;
  // Black has no hue or saturation, and returning here avoids dividing by v below.
  if (v == 0.0f) {
    s = 0.0f;
    h = 0.0f;
    return;
  }
  float smallest = one > two ? two : one;
  float diff = v - smallest;
  if (diff != 0.0f) {
    s = diff / v;
    // Orange (1, 0.5, 0) has red dominant: h = 0 + (0.5 - 0) / 1 = 0.5, which the division by 6
    // turns into 0.083.
    h = offset + (one - two) / diff;
  } else {
    s = 0.0f;
    h = offset + (one - two);
  }
  h /= 6.0f;
  // Hues between magenta and red come out negative: magenta (1, 0, 1) gives -1 / 6, which wraps to
  // 0.833.
  if (h < 0.0f) h += 1.0f;
}

}  // namespace

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  // The comparisons are strict, so ties fall through to a later branch: greys and magenta are
  // handled as red, cyan as green.
  if (rgb.b > rgb.g && rgb.b > rgb.r) {
    RGBToHSVHelper(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
  } else if (rgb.g > rgb.r) {
    RGBToHSVHelper(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
  } else {
    RGBToHSVHelper(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
  }
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color c = white();
  if (s == 0.0f) {
    c.r = c.g = c.b = v;
  } else if (v == 0.0f) {
    c.r = c.g = c.b = 0.0f;
  } else {
    // The whole part of h * 6 picks the sextant and t is the position within it. For h = 0.5, s =
    // 1, v = 1: sextant 3, t = 0, var1 = 0, var2 = 1, giving cyan (0, 1, 1).
    float hSix = h * 6.0f;
    int sextant = static_cast<int>(std::floor(hSix));
    float t = hSix - static_cast<float>(sextant);
    float var1 = v * (1.0f - s);
    float var2 = v * (1.0f - s * t);
    float var3 = v * (1.0f - s * (1.0f - t));
    c.r = c.g = c.b = 0.0f;
    switch (sextant) {
      // Cases -1 and 6 let a hue just outside the circle wrap round: h = 1 gives sextant 6 with t
      // = 0, the same red as h = 0. A hue further out matches no case and stays black.
      case -1:
      case 5: c.r = v; c.g = var1; c.b = var2; break;
      case 0:
      case 6: c.r = v; c.g = var3; c.b = var1; break;
      case 1: c.r = var2; c.g = v; c.b = var1; break;
      case 2: c.r = var1; c.g = v; c.b = var3; break;
      case 3: c.r = var1; c.g = var2; c.b = v; break;
      case 4: c.r = var3; c.g = var1; c.b = v; break;
      default: break;
    }
    if (!hdr) {
      c.r = Mathf::Clamp01(c.r);
      c.g = Mathf::Clamp01(c.g);
      c.b = Mathf::Clamp01(c.b);
    }
  }
  return c;
}

namespace ColorUtility {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  Color32 value;
};

// These are markup values and differ from the Color constants of the same name: "green" is (0,
// 128, 0) here while Color::green() is full green, which this table calls "lime".
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", {255, 0, 0, 255}},        {"cyan", {0, 255, 255, 255}},      {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},   {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},   {"lime", {0, 255, 0, 255}},        {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},  {"silver", {192, 192, 192, 255}},  {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},        {"orange", {255, 165, 0, 255}},    {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},     {"green", {0, 128, 0, 255}},       {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},       {"teal", {0, 128, 128, 255}},      {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative char, which a non-ASCII byte can
    // be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool ParseHex(std::string_view digits, Color32& out) {
  if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return false;
  std::array<int, 8> v{};
  for (std::size_t i = 0; i < digits.size(); ++i) {
    v[i] = HexDigit(digits[i]);
    if (v[i] < 0) return false;
  }
  auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
  switch (digits.size()) {
    case 3:  // #RGB: each digit doubled
    case 4:
      // Multiplying by 17 repeats the digit: 8 becomes 136, or 0x88, and f becomes 255.
      out = {byte(v[0] * 17), byte(v[1] * 17), byte(v[2] * 17), byte(digits.size() == 4 ? v[3] * 17 : 255)};
      return true;
    case 6:
    case 8:
      out = {byte(v[0] * 16 + v[1]), byte(v[2] * 16 + v[3]), byte(v[4] * 16 + v[5]),
             byte(digits.size() == 8 ? v[6] * 16 + v[7] : 255)};
      return true;
  }
  return false;
}

std::string Hex(std::initializer_list<float> components) {
  std::string out;
  for (float c : components) {
    // Clamping keeps HDR and negative components within two digits, which is all that buf has room
    // for beside the terminator: 2.0 prints as FF.
    int value = Mathf::Clamp(Mathf::RoundToInt(c * 255.0f), 0, 255);
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", value);
    out += buf;
  }
  return out;
}

}  // namespace

bool TryParseHtmlString(std::string_view html, Color& color) {
  // Cleared first so that both failure returns leave the documented value behind.
  color = Color();
  Color32 parsed;
  // A leading '#' commits to hex: bad digits fail at once, without a try at the names.
  if (!html.empty() && html[0] == '#') {
    if (!ParseHex(html.substr(1), parsed)) return false;
    color = static_cast<Color>(parsed);
    return true;
  }
  for (const auto& named : kNamedColors) {
    if (EqualsIgnoreCase(html, named.name)) {
      color = static_cast<Color>(named.value);
      return true;
    }
  }
  return false;
}

std::string ToHtmlStringRGB(Color color) { return Hex({color.r, color.g, color.b}); }

std::string ToHtmlStringRGBA(Color color) { return Hex({color.r, color.g, color.b, color.a}); }

}  // namespace ColorUtility

std::ostream& operator<<(std::ostream& os, Color c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& os, Color32 c) {
  // Widened to int because a stream prints a uint8_t as a character, not as a number.
  return os << "RGBA(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ')';
}

}  // namespace engine
