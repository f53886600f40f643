/*
 * Answers network and screen-size questions, decodes text holding hexadecimal character codes,
 * formats sizes, pulls sprites and textures out of assets and computes time stamps. Text decoding
 * is layered: ChineseCharacterWithPinYin calls DecodePinYin, which swaps one code and leaves the
 * splitting and converting to DecodeCodeUnitPieces. Loading a sprite by path likewise ends in
 * SpriteOfPrefab. No state is kept between calls.
 */
#include "frame/common/UtilitiesCorvel.h"

#include <exception>
#include <optional>

#include "engine/core/Strings.h"
#include "engine/net/Network.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/common/DisplayMetricsAndroidCorvel.h"

namespace globe {

namespace {

// Gives 0 to 15, with 'b' and 'B' both 11; -1 lets HexCodeUnit reject the whole piece.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A piece such as "0x4E2D" (white space around it allowed) as the code unit of its lowest 16
// bits; nullopt when it is not a hexadecimal number of at most 32 bits.
std::optional<char16_t> HexCodeUnit(const std::string& piece) {
  std::string s = engine::Trim(piece);
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.erase(0, 2);
  // Eight hexadecimal digits fill 32 bits, so this limit keeps the loop below from overflowing.
  // Leading zeros count towards it, and a bare "0x" is rejected as empty.
  if (s.empty() || s.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    // "1F" builds up as 1, then 1 * 16 + 15 = 31.
    value = value * 16 + static_cast<uint32_t>(d);
  }
  // Higher bits are dropped: "0x14E2D" gives the unit 0x4E2D.
  return static_cast<char16_t>(value & 0xFFFFu);
}

}  // namespace

// --- device -----------------------------------------------------------------------------------

bool UtilitiesCorvel::CheckNetWork() {
  return engine::Network::reachability() != engine::NetworkReachability::NotReachable;
}

// The enum's numeric values are the result, so reordering them would change what callers receive.
int UtilitiesCorvel::GetNetWorkState() { return static_cast<int>(engine::Network::reachability()); }

bool UtilitiesCorvel::IsPad() { return IsAndroidPad() || IsIPad(); }

// Strictly greater: a width of exactly 6 inches does not count.
bool UtilitiesCorvel::IsAndroidPad() { return DisplayMetricsAndroidCorvel::WidthInInches() > 6.0f; }

bool UtilitiesCorvel::IsIPad() { return false; }

// --- text -------------------------------------------------------------------------------------

std::string UtilitiesCorvel::DecodePinYin(const std::string& s) {
  // The pattern includes both separators, so a 0x9FD8 that opens or closes the text without its
  // outer "#" is not replaced.
  return DecodeCodeUnitPieces(engine::Replace(s, "#0x9FD8#", "#0x9FE3#"));
}

std::string UtilitiesCorvel::DecodeCodeUnitPieces(const std::string& v) {
  const std::vector<std::string> pieces = engine::Split(v, U'#');
  // Without a separator nothing is decoded, so a lone "0x0101" stays literal.
  if (pieces.size() == 1) return v;
  std::string out;
  for (const std::string& piece : pieces) {
    std::optional<char16_t> unit;
    // The test is for a lower-case "0x" anywhere in the piece: "0X41" stays literal, and "a0x41"
    // is tried but fails at the 'x' and stays literal too.
    if (engine::Contains(piece, "0x")) unit = HexCodeUnit(piece);
    if (unit)
      engine::AppendUtf16CodeUnit(out, *unit);
    else
      out += piece;
  }
  return out;
}

void UtilitiesCorvel::ChineseCharacterWithPinYin(engine::ui::Text* text, const std::string& s) {
  if (!text || s.empty()) return;
  text->SetText(DecodePinYin(s));
}

std::string UtilitiesCorvel::Escape(const std::string& s) {
  // The order matters where a backslash stands before "nbsp;": replacing "nbsp;" first leaves the
  // backslash and a blank, while the other order would make a line break followed by "bsp;".
  return engine::Replace(engine::Replace(s, "nbsp;", " "), "\\n", "\n");
}

// The unit is chosen before rounding: 1536 gives "1.5 KB", and 1048575 is still below the limit
// and gives "1024.0 KB".
std::string UtilitiesCorvel::GetSizeDescription(int64_t bytes) {
  if (bytes < 1024) return engine::Format("{0} B", bytes);
  if (bytes < 1048576) return engine::Format("{0:f1} KB", static_cast<float>(bytes) * (1.0f / 1024.0f));
  return engine::Format("{0:f1} MB", static_cast<double>(bytes) * (1.0 / 1048576.0));
}

// --- assets -----------------------------------------------------------------------------------

engine::Sprite* UtilitiesCorvel::ResourcesLoadSpriteFromPrefab(const std::string& path) {
  return SpriteOfPrefab(engine::Resources::Load<engine::Prefab>(path));
}

engine::Sprite* UtilitiesCorvel::SpriteOfPrefab(engine::Prefab* prefab) {
  if (!prefab) return nullptr;
  // A copy under an inactive holder runs no hooks; only its image's sprite is kept.
  engine::GameObject* holder = engine::GameObject::Create("SpriteOfPrefab");
  // The holder must be inactive before the copy is made under it, or the copy could become active
  // and run its hooks.
  holder->SetActive(false);
  engine::Sprite* sprite = nullptr;
  try {
    engine::GameObject* copy = engine::Instantiate(prefab, holder->transform());
    // The sprite pointer is read while the copy still exists, since the image goes when the holder
    // is destroyed.
    if (auto* image = copy ? copy->GetComponent<engine::ui::Image>() : nullptr) sprite = image->sprite();
  } catch (...) {
    // A throw while copying must not leave the holder behind, so it is destroyed before the
    // exception goes on.
    engine::Object::DestroyImmediate(holder);
    throw;
  }
  engine::Object::DestroyImmediate(holder);
  return sprite;
}

// The result may be the sprite's own texture or a new copy, and nothing marks which. A caller that
// destroys it must first compare it with the sprite's texture, or it could destroy one still in
// use.
engine::Texture2D* UtilitiesCorvel::TextureFromSprite(engine::Sprite* sprite) {
  if (!sprite || !sprite->texture()) return nullptr;
  auto* texture = dynamic_cast<engine::Texture2D*>(sprite->texture());
  const engine::Rect& rect = sprite->rect();
  if (rect.width == static_cast<float>(sprite->texture()->width())) return texture;
  if (!texture) return nullptr;
  const int w = static_cast<int>(rect.width);
  const int h = static_cast<int>(rect.height);
  std::vector<engine::Color> pixels = texture->GetPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), w, h);
  engine::Texture2D* copy = engine::Texture2D::Create(w, h);
  // Pixels are set only when their number matches the new size; the product is taken in size_t so
  // that it cannot overflow int.
  if (pixels.size() == static_cast<size_t>(w) * static_cast<size_t>(h)) copy->SetPixels(pixels);
  copy->Apply();
  return copy;
}

// --- time -------------------------------------------------------------------------------------

int64_t UtilitiesCorvel::GetTimeStamp(const engine::DateTime& time) {
  // The start is local midnight expressed in UTC. On a machine at UTC+8 it is 1969-12-31 16:00
  // UTC, so 1970-01-01 00:00 UTC gives 28800, not 0.
  const engine::DateTime start = engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Local).ToUniversalTime();
  const engine::TimeSpan span = time.ToUniversalTime() - start;
  // Integer division drops the fraction towards zero: 1.5 seconds before the start gives -1.
  return span.Ticks() / engine::TimeSpan::TicksPerSecond;
}

void UtilitiesCorvel::UpdateLocalServerTime(int64_t serverTime) { (void)serverTime; }

int64_t UtilitiesCorvel::GetRealServerTime() { return 0; }

}  // namespace globe
