// CountryLineCorvel: the country line of an item's detail view, shared by the overlays whose items
// belong to a country (famous buildings, plants and animals): the flag button "country_Image" with
// the built-in flag sprite "flag/" + the country's asset name, and the country's Chinese name from
// the overlay's country records beside it. A tap on the flag says the name in Chinese and then,
// when that clip has played, in English (BottomTabCtrlCorvel's country narration).
//
//   CountryLineCorvel::Show(countryImage, countryText, "china", countrySet, "BuildingCtrlCorvel");
//   CountryLineCorvel::SayName("china");
//
// An item without a country hides both parts. A country without a record shows an empty name and
// a country without a flag keeps the flag shown before; each logs one warning naming the owner.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "frame/config/CountrySetCorvel.h"

namespace globe {

struct CountryLineCorvel {
  // The Chinese name of the last record whose AssetName equals assetName (ordinal comparison);
  // nullopt when none does or there are no records.
  static std::optional<std::string> ChineseNameOf(const std::optional<CountrySetCorvel>& set,
                                                  const std::string& assetName);
  // Fills the line for country: image carries a UI image, text a UI text (either may be missing).
  static void Show(engine::GameObject* image, engine::GameObject* text, const std::string& country,
                   const std::optional<CountrySetCorvel>& set, const std::string& owner);
  // Plays the country's Chinese name and, when it ends, its English name; stops nothing itself.
  static void SayName(const std::string& country);
};

}  // namespace globe
