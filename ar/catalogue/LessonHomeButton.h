// LessonHomeButton: the way back from a lesson to the lesson catalogue "StudentDownloadManager".
//
// It sits on a lesson's canvas beside the canvas's ButtonControllerCorvel (or below it) and, when
// it starts, registers `homeButton` (by default the child "TopBg/BtnHome" of its own object, the
// place lesson canvases keep their home button) with the press animation; once the animation has
// played, GoHome switches to the lesson catalogue through SceneListManagerCorvel (all clips stop,
// the plain fade covers the screen, loads the catalogue and uncovers it).
//
// Lesson modules carry their own canvas classes with this home button; a lesson scene made only
// of shared components (such as the sample lesson) uses this one.
//
// Registered as "LessonHomeButton" with the scene field homeButton and the method GoHome. Main
// thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class LessonHomeButton : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("LessonHomeButton")

  engine::Ref<engine::GameObject> homeButton;

  // Switches to the lesson catalogue.
  void GoHome();

  static void Reflect(engine::TypeBuilder<LessonHomeButton>& t);

 protected:
  void Start() override;
};

}  // namespace globe
