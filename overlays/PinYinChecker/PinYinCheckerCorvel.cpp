/*
 * Turns one overlay set, stored as text in an asset, into a column of text objects under content.
 * Start ties the button names to the handlers, and each handler goes through Choose, which leaves
 * its choice in data and moduleType and calls Generate. Generate works from those two fields
 * alone, so both must be set before it runs. Items does the parsing without touching the scene.
 */
#include "overlays/PinYinChecker/PinYinCheckerCorvel.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/ScrollRect.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/XmlSerializerHelperCorvel.h"
#include "frame/config/LanguageSetCorvel.h"
#include "frame/config/OverlaySetsCorvel.h"

namespace globe {

namespace {

// The set's items as (asset name, the chosen text), in set order.
template <typename Set, typename Items, typename Text>
std::vector<PinYinCheckerCorvel::ModuleItemCorvel> Map(const std::string& text, Items Set::*items, Text pick) {
  // The result is empty both when no set could be read and when the set has no item list, so a
  // caller cannot tell these cases apart. An exception from the reader is not caught here; it
  // passes through Items to Generate.
  std::vector<PinYinCheckerCorvel::ModuleItemCorvel> out;
  std::optional<Set> set = XmlSerializerHelperCorvel::Deserialize<Set>(text);
  if (!set || !((*set).*items)) return out;
  for (const auto& item : *((*set).*items)) out.push_back({TextOf(item.AssetName), TextOf(pick(item))});
  return out;
}

}  // namespace

void PinYinCheckerCorvel::Reflect(engine::TypeBuilder<PinYinCheckerCorvel>& t) {
  t.Field("content", &PinYinCheckerCorvel::content)
      .Field("textPrefab", &PinYinCheckerCorvel::textPrefab)
      .Field("title", &PinYinCheckerCorvel::title)
      .Field("data", &PinYinCheckerCorvel::data)
      .Field("sea", &PinYinCheckerCorvel::sea)
      .Field("obor", &PinYinCheckerCorvel::obor)
      .Field("university", &PinYinCheckerCorvel::university)
      .Field("language", &PinYinCheckerCorvel::language)
      .Field("famousPeople", &PinYinCheckerCorvel::famousPeople);
}

void PinYinCheckerCorvel::Start() {
  auto* registry = GetComponent<ButtonControllerCorvel>();
  if (!registry) return;
  // The registry keeps the handlers, so they hold a Ref instead of a bare this and test it before
  // calling the chosen member function.
  engine::Ref<PinYinCheckerCorvel> self(this);
  auto bind = [&](const char* name, void (PinYinCheckerCorvel::*choose)(engine::GameObject*)) {
    registry->RegisterListenEvent(
        name,
        [self, choose](engine::GameObject* button) {
          if (self) (self.get()->*choose)(button);
        },
        true);
  };
  bind("SeaAnimals", &PinYinCheckerCorvel::GenerateSeaAnimals);
  bind("LanguageMap", &PinYinCheckerCorvel::GenerateLanguageMap);
  bind("OBOR", &PinYinCheckerCorvel::GenerateOBOR);
  bind("University", &PinYinCheckerCorvel::GenerateUniversity);
  bind("FamousPeople", &PinYinCheckerCorvel::GenerateFamousPeople);
}

// The asset and the type must belong together, since the type alone decides which set the text is
// parsed as. The heading is optional: without a title object the list is still built.
void PinYinCheckerCorvel::Choose(const engine::Ref<engine::TextAsset>& set, const char* heading, ModuleTypeCorvel type) {
  data = set;
  if (title) title->SetText(heading);
  moduleType = type;
  Generate();
}

void PinYinCheckerCorvel::GenerateSeaAnimals(engine::GameObject*) { Choose(sea, "海洋生物", ModuleTypeCorvel::SEA_ANIMALS); }
void PinYinCheckerCorvel::GenerateLanguageMap(engine::GameObject*) { Choose(language, "世界语言", ModuleTypeCorvel::LANUGAE_MAP); }
void PinYinCheckerCorvel::GenerateOBOR(engine::GameObject*) { Choose(obor, "一带一路", ModuleTypeCorvel::OBOR); }
void PinYinCheckerCorvel::GenerateUniversity(engine::GameObject*) { Choose(university, "著名学府", ModuleTypeCorvel::UNIVERSITY); }
void PinYinCheckerCorvel::GenerateFamousPeople(engine::GameObject*) {
  Choose(famousPeople, "历史名人", ModuleTypeCorvel::FamousPeople);
}

std::vector<PinYinCheckerCorvel::ModuleItemCorvel> PinYinCheckerCorvel::Items(const std::string& text, ModuleTypeCorvel type) {
  // Both lambdas are generic because every set has its own record type. Each is instantiated only
  // for the records it is paired with below, so a language or person record needs no
  // Describe_PinYin.
  auto pinyin = [](const auto& item) -> const ConfigText& { return item.Describe_PinYin; };
  auto plain = [](const auto& item) -> const ConfigText& { return item.Describe; };
  switch (type) {
    case ModuleTypeCorvel::SEA_ANIMALS: return Map(text, &SeaAnimalsSetCorvel::Animals, pinyin);
    case ModuleTypeCorvel::LANUGAE_MAP: return Map(text, &LanguageSetCorvel::Languages, plain);
    case ModuleTypeCorvel::OBOR: return Map(text, &OBORCitiesSetCorvel::Cities, pinyin);
    case ModuleTypeCorvel::UNIVERSITY: return Map(text, &UniversitySetCorvel::Universitys, pinyin);
    case ModuleTypeCorvel::FamousPeople: return Map(text, &FamousPersonSetCorvel::People, plain);
  }
  // Reached only by a value outside the enumeration, such as a cast 5. A new enumerator needs its
  // own case above, or its list comes out empty.
  return {};
}

void PinYinCheckerCorvel::Generate() {
  if (!content) return;
  // Clearing comes before parsing, so that a failed read cannot leave the previous set's entries
  // under the new heading.
  TransformExtensionsFunctionCorvel::RemoveAllChild(content.get());
  std::vector<ModuleItemCorvel> items;
  try {
    // A missing asset is read as empty text and so takes the same path as any other text.
    items = Items(data ? data->text() : std::string(), moduleType);
  } catch (const std::exception& e) {
    // The list stays cleared: the editor sees the set is broken.
    engine::Log::Error(e.what());
    return;
  }
  for (const ModuleItemCorvel& item : items) {
    if (!textPrefab) break;
    engine::GameObject* entry = engine::Instantiate(textPrefab.get(), content.get());
    entry->SetName(item.assetName);
    entry->transform()->SetLocalPosition(engine::Vector3::zero());
    entry->transform()->SetLocalScale(engine::Vector3::one());
    if (auto* text = entry->GetComponent<engine::ui::Text>()) text->SetText(item.pinYinText);
    // Activated last, so an entry made from an inactive template appears only once its name,
    // placement and text are set.
    entry->SetActive(true);
  }
  // Looks upwards from content's parent and resets only the nearest ScrollRect. The position {0,
  // 1} is the left and top end, so a new list starts at its first entry and not where the last one
  // was scrolled to.
  for (engine::Transform* t = content->parent(); t; t = t->parent()) {
    if (auto* scroll = t->gameObject()->GetComponent<engine::ui::ScrollRect>()) {
      scroll->SetNormalizedPosition({0, 1});
      break;
    }
  }
}

}  // namespace globe
