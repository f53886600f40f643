#include "ar/tracking/EarthDataCorvel.h"

#include "engine/render/Renderer.h"

namespace globe {

void EarthDataCorvel::Reflect(engine::TypeBuilder<EarthDataCorvel>& t) {
  t.Field("ModeContent", &EarthDataCorvel::ModeContent)
      .Field("decorations", &EarthDataCorvel::decorations)
      .Field("data", &EarthDataCorvel::data)
      .Field("enableLostTracking", &EarthDataCorvel::enableLostTracking)
      .Field("poluSurface", &EarthDataCorvel::poluSurface);
}

}  // namespace globe
