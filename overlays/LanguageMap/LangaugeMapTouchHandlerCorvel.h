// LangaugeMapTouchHandlerCorvel: the world-languages overlay's touch handler (see
// LanguageCtrlCorvel.h).
//
// A tap casts its ray from the camera of "ARCamera" (as far as its far clip plane, layer mask
// -255, no UI test) and picks the hit collider's own object when it is tagged "languages" or
// "Loading"; nothing is logged. ShowTarget resets the orbit and opens the controller's language
// panel for the picked name; HideTarget ends the detail state and closes the panel.
//
// Registered as "LangaugeMapTouchHandlerCorvel" with the scene fields of TouchHandlerCorvel.
#pragma once

#include "engine/scene/Ref.h"
#include "overlays/base/TouchHandlerCorvel.h"

namespace globe {

class LanguageCtrlCorvel;

class LangaugeMapTouchHandlerCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("LangaugeMapTouchHandlerCorvel")
  static void Reflect(engine::TypeBuilder<LangaugeMapTouchHandlerCorvel>& t);

  void Start() override;
  void ShowTarget(Action func) override;
  void HideTarget(Action func) override;
  bool SelectGameObject(engine::Vector2 point, const std::string& tagName, Action func) override;

 private:
  engine::Ref<LanguageCtrlCorvel> lanuageCtrl;
};

}  // namespace globe
