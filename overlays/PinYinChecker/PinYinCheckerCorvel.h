// PinYinCheckerCorvel: the content editors' pinyin check screen. Each of its five buttons lists
// one overlay set: every item's description text as stored (the embedded character codes left as
// they are), one text object per item named with its asset name.
//
//   button          set            title       text listed
//   GenerateSeaAnimals   sea          "海洋生物"  Describe_PinYin
//   GenerateLanguageMap  language     "世界语言"  Describe
//   GenerateOBOR         obor         "一带一路"  Describe_PinYin
//   GenerateUniversity   university   "著名学府"  Describe_PinYin
//   GenerateFamousPeople famousPeople "历史名人"  Describe
//
// Generate clears the list first, so choosing a set twice gives it once; a text that does not
// parse leaves the list empty (the reader's error is logged).
//
// Registered as "PinYinCheckerCorvel" with the scene fields content, textPrefab, title, data,
// sea, obor, university, language and famousPeople.
#pragma once

#include <string>
#include <vector>

#include "engine/content/TextAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace globe {

class PinYinCheckerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("PinYinCheckerCorvel")
  static void Reflect(engine::TypeBuilder<PinYinCheckerCorvel>& t);

  enum class ModuleTypeCorvel : int { SEA_ANIMALS = 0, LANUGAE_MAP = 1, OBOR = 2, UNIVERSITY = 3, FamousPeople = 4 };
  struct ModuleItemCorvel {
    std::string assetName;
    std::string pinYinText;
  };

  engine::Ref<engine::Transform> content;
  engine::Ref<engine::GameObject> textPrefab;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::TextAsset> data;
  ModuleTypeCorvel moduleType = ModuleTypeCorvel::SEA_ANIMALS;
  engine::Ref<engine::TextAsset> sea, obor, university, language, famousPeople;

  void Start() override;
  void GenerateSeaAnimals(engine::GameObject* button);
  void GenerateLanguageMap(engine::GameObject* button);
  void GenerateOBOR(engine::GameObject* button);
  void GenerateUniversity(engine::GameObject* button);
  void GenerateFamousPeople(engine::GameObject* button);
  void Generate();
  // The items of text read as the set of type; throws the reader's error for malformed text.
  static std::vector<ModuleItemCorvel> Items(const std::string& text, ModuleTypeCorvel type);

 private:
  void Choose(const engine::Ref<engine::TextAsset>& set, const char* heading, ModuleTypeCorvel type);
};

}  // namespace globe
