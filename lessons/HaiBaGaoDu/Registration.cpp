// The library's one registration call (see engine/scene/TypeRegistry.h): the altitude lesson's
// toggle lock and blinker.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/HaiBaGaoDu/Altitude.h"

namespace globe {

void RegisterLessonsHaiBaGaoDuLibrary() {
  engine::RegisterType<HaiBaAn, engine::MonoBehaviour>("HaiBaAn");
  engine::RegisterType<HaiBai, engine::MonoBehaviour>("HaiBai");
}

}  // namespace globe
