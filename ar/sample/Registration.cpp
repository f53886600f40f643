// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "ar/Registration.h"

#include "ar/sample/SampleARLessonCorvel.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterArSampleLibrary() {
  engine::RegisterType<SampleARLessonCorvel, engine::MonoBehaviour>("SampleARLessonCorvel");
}

}  // namespace globe
