// ARModeEntryCorvel: the entry dialog that the mode masks' count-down opens from the built-in
// template "Prefabs/ARModeEntry".
//
// OK closes the dialog and puts the scene's CorvelTrackableHandler into 3-D mode (in a lesson,
// which has no such handler, it only closes); Cancel only closes. Both buttons are registered, on
// the dialog's first frame, with the ButtonControllerCorvel on the dialog's own object, so they
// act after its press animation; without that registry they do nothing.
//
// Registered as "ARModeEntryCorvel" with the fields Ok and cancel (the two button objects);
// callable by name: OnOkClick, OnCancelClick, ClosePanel. Main loop only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class ARModeEntryCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ARModeEntryCorvel")

  engine::Ref<engine::GameObject> Ok;
  engine::Ref<engine::GameObject> cancel;

  void OnOkClick();
  void OnCancelClick();
  // Destroys the dialog's object.
  void ClosePanel();

  void Start() override;
  static void Reflect(engine::TypeBuilder<ARModeEntryCorvel>& t);

 private:
  void RegisterEvents();
};

}  // namespace globe
