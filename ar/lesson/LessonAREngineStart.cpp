// Installs how the lesson toolkit's detail buttons start the AR engine (DetailBtnControll::OpenVR):
// the lesson toolkit sits below the AR layer and cannot call it itself. Installed by the AR lesson
// library's registration call; it is wiring, so a process reset keeps it.
#include "ar/lesson/detail/Registration.h"
#include "engine/ar/AR.h"
#include "frame/lessonkit/DetailBtnControll.h"

namespace globe {

void detail::RegisterLessonAREngineStart() {
  DetailBtnControll::initializeAREngine = [] { engine::ar::AREngine::Initialize(); };
}

}  // namespace globe
