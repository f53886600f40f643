// The plate movement board: a scene seen through its main camera, a text label at the screen point
// of each anchor of the scene, and a direction button that shows or hides the plates' arrows. No
// data file, no narration; only the click "platemovement_voice/click.mp3".
//
// Started: canvas = the canvas on the manager's own object; the arrows are hidden and any labels
// left in uI_element destroyed at once; the click is requested and, once it has arrived, the
// direction button (pulse, and at once the arrows switch) and home (pulse, then the catalogue) are
// bound (a click that does not load leaves them bound and silent); then every anchor in front of the
// main camera gets a label "Text_" + its name under uI_Text_Root: the anchor's name in bold, size
// 40, centred, in title's font, placed at the anchor's screen point in target_rectTransform's space
// (through the canvas's world camera). The labels are placed once: an anchor behind the camera at
// start-up never gets one, and they do not follow later camera moves.
//
// Registered as "PlateMovementUIManager". Main loop only.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace globe {

class PlateMovementUIManager : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("PlateMovementUIManager")

  static constexpr const char* kClickAddress = "platemovement_voice/click.mp3";
  static constexpr int kLabelFontSize = 40;

  // --- fields (declaration order) ---
  engine::Ref<engine::Canvas> canvas;  // on the manager's own object, looked up when it starts
  engine::Ref<engine::ui::Text> title;  // the labels take its font
  engine::Ref<engine::Transform> uI_Text_Root;
  engine::Ref<engine::RectTransform> target_rectTransform;
  std::vector<engine::Ref<engine::GameObject>> uI_anchor;
  std::vector<engine::Ref<engine::GameObject>> uI_element;
  engine::Ref<engine::GameObject> arrowObject;
  engine::Ref<engine::GameObject> img_direction;
  engine::Ref<engine::GameObject> img_home;

  void Start() override;

  void Init();
  void InitBtnEvent();
  void GenerationUIElement();
  void OnDirection(engine::GameObject* pressed);
  void OnHome(engine::GameObject* pressed);

  static void Reflect(engine::TypeBuilder<PlateMovementUIManager>& t);

 private:
  void BindButtons(engine::AudioClip* click);
};

}  // namespace globe
