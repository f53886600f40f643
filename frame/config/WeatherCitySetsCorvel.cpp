/*
 * Turns the raw text of the weather records into usable values: the tab flag, the coordinates and
 * a printable code. The international and marker records share one coordinate parser, so both
 * accept the same texts.
 */
#include "frame/config/WeatherCitySetsCorvel.h"

#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace globe {

namespace {
// An absent text counts as false, as does any other word, such as "1" or "yes".
bool IsTrueText(const ConfigText& text) { return text && engine::EqualsOrdinalIgnoreCase(*text, "true"); }
}  // namespace

bool InternalItemCorvel::IsTab() const { return IsTrueText(Tab); }

bool InternationalItemCorvel::IsTab() const { return IsTrueText(Tab); }

namespace {
std::optional<engine::Vector2> ParseLatLong(const ConfigText& text) {
  if (!text) return std::nullopt;
  const std::vector<std::string> pieces = engine::Split(*text, U',');
  // Pieces after the second are ignored: "12.5,41.9,7" gives (12.5, 41.9), while "12.5" alone
  // gives no value.
  if (pieces.size() < 2) return std::nullopt;
  const std::optional<float> first = engine::TryParseFloat(pieces[0]);
  const std::optional<float> second = engine::TryParseFloat(pieces[1]);
  if (!first || !second) return std::nullopt;
  return engine::Vector2(*first, *second);
}
}  // namespace

std::optional<engine::Vector2> InternationalItemCorvel::LatLongCorvel() const { return ParseLatLong(_LatLong); }

std::optional<engine::Vector2> POIItemCorvel::LatLongCorvel() const { return ParseLatLong(_LatLong); }

std::string WeatherCodeCorvel::ToString() const { return engine::Format("{0}:{1}", TextOf(Code), TextOf(Asset)); }

}  // namespace globe
