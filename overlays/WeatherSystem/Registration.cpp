// The library's one registration call (see engine/scene/TypeRegistry.h): the weather phenomena
// overlay's types under the names scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/WeatherSystem/WeatherCtrlCorvel.h"
#include "overlays/WeatherSystem/WeatherTouchHandlerCorvel.h"

namespace globe {

void RegisterOverlaysWeatherSystemLibrary() {
  engine::RegisterType<WeatherCtrlCorvel, UICtrlCorvel>("WeatherCtrlCorvel");
  engine::RegisterType<WeatherTouchHandlerCorvel, TouchHandlerCorvel>("WeatherTouchHandlerCorvel");
  engine::RegisterType<WeatherObjectTypeCorvel, engine::MonoBehaviour>("WeatherObjectTypeCorvel");
}

}  // namespace globe
