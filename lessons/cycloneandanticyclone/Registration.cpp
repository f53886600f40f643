// The library's one registration call (see engine/scene/TypeRegistry.h): the cyclone and
// anticyclone lesson's own classes, on the explanation frame's panel and loader rows.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/cycloneandanticyclone/CycloneLesson.h"

namespace globe {

void RegisterLessonsCycloneandanticycloneLibrary() {
  using namespace cyclone;
  using engine::RegisterType;
  RegisterType<PostionAnimation, engine::MonoBehaviour>("CycloneAndAnticyclone.PostionAnimation");
  RegisterType<UVAnimation, engine::MonoBehaviour>("CycloneAndAnticyclone.UVAnimation");
  RegisterType<ScaleAnimation, engine::MonoBehaviour>("CycloneAndAnticyclone.ScaleAnimation");
  RegisterType<FadeInAnimation, engine::MonoBehaviour>("CycloneAndAnticyclone.FadeInAnimation");
  RegisterType<CycloneManager, engine::MonoBehaviour>("CycloneAndAnticyclone.CycloneManager");
  RegisterType<AnticycloneManager, engine::MonoBehaviour>("CycloneAndAnticyclone.AnticycloneManager");
  RegisterType<UIController, explanation::LessonController>("CycloneAndAnticyclone.UIController");
  RegisterType<CACUIAlignManager, UIAlignUtil>("CycloneAndAnticyclone.CACUIAlignManager");
}

}  // namespace globe
