// The library's one registration call (see engine/scene/TypeRegistry.h): the pinyin check screen.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/PinYinChecker/PinYinCheckerCorvel.h"

namespace globe {

void RegisterOverlaysPinYinCheckerLibrary() {
  engine::RegisterType<PinYinCheckerCorvel, engine::MonoBehaviour>("PinYinCheckerCorvel");
}

}  // namespace globe
