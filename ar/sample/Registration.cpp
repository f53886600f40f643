// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "ar/Registration.h"

#include "ar/sample/SampleOverlayCorvel.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterArSampleLibrary() {
  engine::RegisterType<SampleOverlayCorvel, engine::MonoBehaviour>("SampleOverlayCorvel");
  engine::RegisterType<SampleARLessonCorvel, SampleOverlayCorvel>("SampleARLessonCorvel");
}

}  // namespace globe
