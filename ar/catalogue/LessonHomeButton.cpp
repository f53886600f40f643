/*
 * Settles which object is the home button, registers it with the registry above, and lets its
 * handler request the scene change.
 */
#include "ar/catalogue/LessonHomeButton.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/lessonkit/StudentConstants.h"

namespace globe {

void LessonHomeButton::Reflect(engine::TypeBuilder<LessonHomeButton>& t) {
  t.Field("homeButton", &LessonHomeButton::homeButton).Method("GoHome", &LessonHomeButton::GoHome);
}

void LessonHomeButton::Start() {
  // A button set in the scene wins over the child path. The search precedes the registry lookup,
  // so homeButton is filled even when no registry is found.
  if (!homeButton) {
    if (engine::Transform* t = transform()->Find("TopBg/BtnHome")) homeButton = t->gameObject();
  }
  auto* buttons = GetComponentInParent<ButtonControllerCorvel>();
  if (!buttons) return;
  engine::Ref<LessonHomeButton> self(this);
  buttons->RegisterListenEvent(homeButton, [self](engine::GameObject*) {
    if (self) self->GoHome();
  });
}

void LessonHomeButton::GoHome() { SceneListManagerCorvel::SceneTo(StudentConstants::STUDENT_DOWNLOAD_MANAGER); }

}  // namespace globe
