// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "ar/Registration.h"

#include "ar/photo/ARPhotoTakerCorvel.h"
#include "ar/photo/ARWebCamBGCorvel.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterArPhotoLibrary() {
  engine::RegisterType<ARPhotoTakerCorvel, engine::MonoBehaviour>("ARPhotoTakerCorvel");
  engine::RegisterType<ARWebCamBGCorvel, engine::MonoBehaviour>("ARWebCamBGCorvel");
}

}  // namespace globe
