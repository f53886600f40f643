// The library's one registration call (see engine/scene/TypeRegistry.h): the topographic profile
// lesson's detail canvas and its knowledge-panel canvas.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/TopographicProfile/DetailCanvas.h"

namespace globe {

void RegisterLessonsTopographicProfileLibrary() {
  using namespace topographicprofile;
  engine::RegisterType<DetailCanvas, engine::MonoBehaviour>("TopographicProfile.DetailCanvas");
  engine::RegisterType<CanvasControl, engine::MonoBehaviour>("TopographicProfile.CanvasControl");
}

}  // namespace globe
