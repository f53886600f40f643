// StateTouchHandlerCorvel: the countries overlay's touch handler on "FollowerCamera". A tap on the
// child "flag" of a country's flag object picks that country (its FrameSelectCorvel number is
// kept as the pick id); ShowTarget opens the picked or named country through the controller and
// marks the view shown only when it opened. While shown, further taps and opens do nothing until
// HideTarget.
//
// StateFlagPlane gives its mesh renderer a new unlit material with its texture.
//
// Registered as "StateTouchHandlerCorvel" (stateCtrl) and "StateFlagPlane" (texture).
#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "overlays/base/TouchHandlerCorvel.h"

namespace globe {

class NewStateCtrlCorvel;

class StateTouchHandlerCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("StateTouchHandlerCorvel")
  static void Reflect(engine::TypeBuilder<StateTouchHandlerCorvel>& t);

  engine::Ref<NewStateCtrlCorvel> stateCtrl;

  void Start() override;
  void UIShow(const std::string& assetName);
  void ShowTarget(Action func) override;
  void HideTarget(Action func) override;
  bool SelectGameObject(engine::Vector2 position, const std::string& tagName, Action func) override;
  void ConfigView() { preMY = 13.4f; }
  int pickedId() const { return id; }
};

class StateFlagPlane : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("StateFlagPlane")
  static void Reflect(engine::TypeBuilder<StateFlagPlane>& t);

  engine::Ref<engine::Texture> texture;
  void Awake() override;
};

}  // namespace globe
