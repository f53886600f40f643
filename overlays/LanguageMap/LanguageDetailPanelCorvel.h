// LanguageDetailPanelCorvel: the world-languages overlay's own detail panel: the language's name,
// its country with the country's flag, a description with pinyin, a picture of its script, a
// speaker's portrait, and the spoken sample.
//
//   panel->SetData(item);   // a LanguageItemCorvel of "LanguageMapData/ConfigLanguageSet.xml"
//
// The flag is the built-in sprite "flag/" + CountryId (the country set's flags); an item without
// CountryId, or whose flag is not built in, shows no flag (one log line for the missing one), so
// another country's flag never stands beside its texts. The description is Describe written
// through the pinyin text writer. The two pictures, "LanguageMapLanguages/" + LanguageId + ".png"
// and "LanguageMapAvatar/" + AssetName + ".png", are hidden until they arrive; a picture that
// arrives after the panel shows another item, or after it closed, is dropped, and one that
// fails leaves its image hidden. The sample "LanguageMapAudios/" + AssetName + ".ogg" plays after
// all clips stop.
//
// Registered as "LanguageDetailPanelCorvel" with the scene fields title, description, country,
// avatar, language and flag.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/config/LanguageSetCorvel.h"

namespace engine {
class Texture2D;
}

namespace globe {

class LanguageDetailPanelCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("LanguageDetailPanelCorvel")
  static void Reflect(engine::TypeBuilder<LanguageDetailPanelCorvel>& t);

  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> description;
  engine::Ref<engine::ui::Text> country;
  engine::Ref<engine::ui::Image> avatar;
  engine::Ref<engine::ui::Image> language;
  engine::Ref<engine::ui::Image> flag;

  void SetData(const LanguageItemCorvel& item);
  void OnDisable() override;

 private:
  void LoadPicture(const std::string& group, const std::string& name, engine::Ref<engine::ui::Image> image);
  void ShowPicture(engine::ui::Image* image, engine::Texture2D* texture);

  int shown_ = 0;  // counts the items shown (and closings); a picture names the one it was loaded for
};

}  // namespace globe
