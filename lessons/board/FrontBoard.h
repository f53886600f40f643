// The quasi-stationary front boards: a 2-D board with a plane and a section view on timelines but
// no data file; the information panel's text is scene content and one narration
// ("<Module>_Audio/<clip>.ogg", FrontBoardRow) plays from start-up.
//
// Start-up, in one step: the plane tab tinted chosen and the section tab not, the panel shown and
// open with the arrow at 0, the holes aligned, both timelines initialised, the plane view shown and
// playing, the section view, the tips and every object of disableList hidden, the mask gone; the
// click and the narration are requested (the narration plays on arrival). The buttons are bound
// once the click has arrived; a click that does not load leaves them bound and silent.
//
// The plane tab shows the panel open again and plays the narration; the section tab shows its view
// with the tips, hides the panel and pauses the narration. Switching stops the other timeline
// where it is (ResetPause), without restoring it. The panel toggle closes the panel to a strip of
// 70 units, turning the arrow to 180 degrees, and opens it again.
//
// Registered per module as "<Module>UIManager" ("BoardFrame.FrontUIManager" holds the fields).
// A narration arriving while the section view shows waits for the plane tab.
// Main loop only.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "frame/lessonkit/TimeUIControllerUtil.h"
#include "frame/lessonkit/UIAlignUtil.h"
#include "lessons/board/BoardFamily.h"

namespace globe::board {

class FrontBoardUIManager : public UIAlignUtil {
 public:
  ENGINE_TYPE_NAME("BoardFrame.FrontUIManager")

  static constexpr float kClosedStrip = 70;

  // --- fields (declaration order) ---
  engine::Ref<engine::RectTransform> Mask;
  engine::Ref<engine::RectTransform> map_recttransform;
  engine::Ref<engine::RectTransform> homeBtn;
  engine::Ref<engine::RectTransform> toogleBtn;
  engine::Ref<engine::RectTransform> audioBtn;
  engine::Ref<engine::RectTransform> planeBtn;
  engine::Ref<engine::RectTransform> sectionBtn;
  engine::Ref<engine::RectTransform> InfoRectTransform;
  engine::Ref<engine::GameObject> planeObject;
  engine::Ref<TimeUIControllerUtil> planeTimeC;  // looked up on planeObject
  engine::Ref<engine::GameObject> sectionObject;
  engine::Ref<engine::GameObject> tipsObject;
  engine::Ref<TimeUIControllerUtil> sectionTimeC;  // looked up on sectionObject
  float toogle_ro = 0;  // the arrow's angle and the panel's state: 0 open, 180 closed
  engine::Color selectedColor = engine::Color::white();
  engine::Color unSelectedColor = engine::Color::white();
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<engine::Ref<engine::GameObject>> disableList;  // hidden at start-up

  virtual const FrontBoardRow& Row() const = 0;

  void Start() override;
  void PlaneInit();

  void OnHome(engine::GameObject* pressed);
  void OnReplay(engine::GameObject* pressed);
  void OnPanelToggle(engine::GameObject* pressed);
  void OnPlaneTab(engine::GameObject* pressed);
  void OnSectionTab(engine::GameObject* pressed);

  static void Reflect(engine::TypeBuilder<FrontBoardUIManager>& t);

 private:
  engine::Task LoadClickThenBind();
  void BindButtons(engine::AudioClip* click);
};

template <const FrontBoardRow& R>
class FrontBoardUIManagerOf final : public FrontBoardUIManager {
 public:
  const FrontBoardRow& Row() const override { return R; }
};

}  // namespace globe::board
