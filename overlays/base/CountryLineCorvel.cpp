/*
 * Fills and speaks the country line of a detail view. Show turns both parts on or off by whether a
 * country is given, then looks up the flag sprite and the name separately, so one can be missing
 * without holding back the other.
 */
#include "overlays/base/CountryLineCorvel.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/common/ResourceLoaderCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/base/BottomTabCtrlCorvel.h"

namespace globe {

std::optional<std::string> CountryLineCorvel::ChineseNameOf(const std::optional<CountrySetCorvel>& set,
                                                            const std::string& assetName) {
  std::optional<std::string> found;
  if (!set || !set->Countries) return found;
  // The loop does not stop at a match, so a later duplicate wins. A matching record without a
  // Chinese name yields an empty string, not nullopt, and so Show logs no missing record for it.
  for (const auto& country : *set->Countries)
    if (country.AssetName && *country.AssetName == assetName) found = country.Chinese.value_or(std::string());
  return found;
}

void CountryLineCorvel::Show(engine::GameObject* image, engine::GameObject* text, const std::string& country,
                             const std::optional<CountrySetCorvel>& set, const std::string& owner) {
  if (country.empty()) {
    UtilityCorvel::SetObjectActive(image, false);
    UtilityCorvel::SetObjectActive(text, false);
    return;
  }
  UtilityCorvel::SetObjectActive(image, true);
  UtilityCorvel::SetObjectActive(text, true);
  if (auto* flag = ResourceLoaderCorvel::LoadFromResources<engine::Sprite>("flag/" + country)) {
    if (auto* ui = image ? image->GetComponent<engine::ui::Image>() : nullptr) ui->SetSprite(flag);
  } else {
    engine::Log::Warning(owner + ": no flag for the country " + country);
  }
  const std::optional<std::string> name = ChineseNameOf(set, country);
  if (!name) engine::Log::Warning(owner + ": no country record " + country);
  // A missing name is written as empty text, so the name of the country shown before does not
  // stay.
  if (auto* ui = text ? text->GetComponent<engine::ui::Text>() : nullptr) ui->SetText(name.value_or(std::string()));
}

void CountryLineCorvel::SayName(const std::string& country) {
  // The country is captured by value because the callback runs after SayName has returned.
  BottomTabCtrlCorvel::PlayCountryCn(country, [country] { BottomTabCtrlCorvel::PlayCountryEn(country, nullptr); });
}

}  // namespace globe
