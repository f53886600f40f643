/*
 * Derives a flag and a continent from a country's texts at each call; nothing is cached, so a
 * changed field counts at once.
 */
#include "frame/config/CountrySetCorvel.h"

#include <string_view>
#include <utility>

#include "engine/core/Strings.h"

namespace globe {

bool CountryModeItemCorvel::IsShowCountry() const {
  return ShowCountry && engine::EqualsOrdinalIgnoreCase(*ShowCountry, "true");
}

StateLocationTypeCorvel CountryModeItemCorvel::IsStateLocationType() const {
  using enum StateLocationTypeCorvel;
  static constexpr std::pair<std::string_view, StateLocationTypeCorvel> kContinents[] = {
      {"亚洲", YaZhou},     {"非洲", FeiZhou},     {"欧洲", OuZhou},   {"南美洲", NanMeiZhou},
      {"北美洲", BeiMeiZhou}, {"大洋洲", DaYangZhou}, {"南极洲", NanJiZhou},
  };
  if (!Location) return YaZhou;
  const std::string name = engine::Trim(*Location);
  // The match is exact: "非洲" with blanks around it gives FeiZhou, but "非洲大陆" matches no row and
  // ends as YaZhou.
  for (const auto& [text, continent] : kContinents)
    if (name == text) return continent;
  return YaZhou;
}

}  // namespace globe
