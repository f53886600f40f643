// The library's one registration call (see engine/scene/TypeRegistry.h): the scene parts of the
// knowledge-panel lessons, each once as a base and once per module under the module's names.
#include "lessons/Registration.h"

#include "lessons/knowledgescene/EarthSizePanel.h"
#include "lessons/knowledgescene/LessonCameras.h"
#include "lessons/knowledgescene/MapButtonList.h"
#include "lessons/knowledgescene/SceneAnimations.h"

namespace globe {

void RegisterLessonsKnowledgesceneLibrary() {
  knowledgepanel::RegisterLessonCameras();
  knowledgepanel::RegisterMapButtonLists();
  knowledgepanel::RegisterEarthSizePanel();
  knowledgepanel::RegisterSceneAnimations();
}

}  // namespace globe
