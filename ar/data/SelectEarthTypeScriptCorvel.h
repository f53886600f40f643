// SelectEarthTypeScriptCorvel: a small globe-model chooser panel with six fixed model buttons, a
// back button and an OK button; its opener supplies what to run.
//
//   chooser->RegisterEvent([] { /* chosen and stored */ }, [] { /* back */ });
//
// RegisterEvent first shows the stored choice ("EARTHTYPE": its button's highlight, and
// earthValue = the stored value even when it matches none of the six). Then, only when a
// ButtonControllerCorvel is found on the panel or above it: btn_back shows and runs btnback when
// one is given (else it hides); each model button chooses its data set and moves the highlight
// to itself; btn_ok stores a made choice under "EARTHTYPE" and runs action (with no choice it
// does nothing). Without a registry no button gets a handler.
//
//   button        data set            highlight
//   btn_zhengqu   GlobeTarget02_OT    image_zhengqu
//   btn_weixing   GlobeTarget03_OT    image_weixing
//   btn_fanggu    GlobeTarget04_OT    image_fanggu
//   btn_Pelvo     GlobeTarget08_OT    image_pelvo
//   btn_ai        GlobeTarget07_OT    image_AI
//   btn_vesko     GlobeTarget05_OT    image_vesko
//
// Calling RegisterEvent again replaces the handlers of the earlier call, so the OK and back
// buttons never run an earlier opener's actions. The built-in template
// "Prefabs/SelectEarthType" is a ready panel with a registry on its root.
//
// Registered as "SelectEarthTypeScriptCorvel" with the fields listed above and the methods
// ShowUIImage and SetToNoSelectionUIState. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace globe {

class SelectEarthTypeScriptCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SelectEarthTypeScriptCorvel")

  engine::Ref<engine::ui::Button> btn_zhengqu;
  engine::Ref<engine::ui::Button> btn_fanggu;
  engine::Ref<engine::ui::Button> btn_weixing;
  engine::Ref<engine::ui::Button> btn_Pelvo;
  engine::Ref<engine::ui::Button> btn_back;
  engine::Ref<engine::ui::Button> btn_ai;
  engine::Ref<engine::ui::Button> btn_vesko;
  engine::Ref<engine::ui::Image> image_zhengqu;
  engine::Ref<engine::ui::Image> image_fanggu;
  engine::Ref<engine::ui::Image> image_weixing;
  engine::Ref<engine::ui::Image> image_pelvo;
  engine::Ref<engine::ui::Image> image_AI;
  engine::Ref<engine::ui::Image> image_vesko;
  engine::Ref<engine::ui::Button> btn_ok;
  // The data-set name chosen.
  std::string earthValue;

  // Shows the stored choice and wires the buttons (see the top of this file).
  void RegisterEvent(std::function<void()> action, std::function<void()> btnback);
  // Hides all highlights, then shows the stored choice's and takes it as earthValue.
  void ShowUIImage();
  // Hides all six highlights.
  void SetToNoSelectionUIState();

  static void Reflect(engine::TypeBuilder<SelectEarthTypeScriptCorvel>& t);

 private:
  struct Choice {
    engine::Ref<engine::ui::Button> SelectEarthTypeScriptCorvel::*button;
    engine::Ref<engine::ui::Image> SelectEarthTypeScriptCorvel::*image;
    const char* dataSet;
  };
  static const Choice kChoices[6];
};

}  // namespace globe
