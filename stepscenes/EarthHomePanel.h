// The earth-home step scene's UI side: the bottom panel's buttons and the cards of the current
// topic's detail list (SceneDetailStateUtil, named by the topic's `detailName`).
//
// InitPanelButtons builds one panel button per card when it starts. DisplayCardListener makes the
// cards below the card box (the object at `cardBoxPath`) when it is enabled and, on every
// `panel_item_pressed`, shows and narrates the pressed card and hides and silences the others.
// A card box keeps one card per code: enabling the listener again (its panel shown once more)
// makes only the cards the box does not hold yet, so there is never a second, hidden set beside
// the one the listener shows. The inner title and the inner back are PressInnerBackHandler's
// (StepControls.h).
//
// Registered as "EarthHome.InitPanelButtons" and "EarthHome.DisplayCardListener". Main thread.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/host/UEvent.h"

namespace globe::EarthHome {

class InitPanelButtons final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.InitPanelButtons")
  static void Reflect(engine::TypeBuilder<InitPanelButtons>& t);
  engine::Ref<engine::GameObject> buttonTemplate;
 protected:
  void Start() override;
};

class DisplayCardListener final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.DisplayCardListener")
  static void Reflect(engine::TypeBuilder<DisplayCardListener>& t);
  engine::Ref<engine::GameObject> cardTemplate;
  std::string cardBoxPath;
  static std::string _cardBoxPath;  // the path of the listener enabled last
  void OnPanelItemPressed(UEvent& evt);
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace globe::EarthHome
