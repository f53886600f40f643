// The library's one registration call (see engine/scene/TypeRegistry.h): the live weather
// overlay's types under the names scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/Weather/LatLongCorvel.h"
#include "overlays/Weather/WeatherAidsCorvel.h"
#include "overlays/Weather/WeatherDetailPanleCorvel.h"
#include "overlays/Weather/WeatherGlobeCorvel.h"
#include "overlays/Weather/WeatherManagerCorvel.h"
#include "overlays/Weather/WeatherStateListCtrlCorvel.h"

namespace globe {

// Ties each C++ type to the text name that stored scenes use for it. Renaming a class must leave
// its string as it is, odd spellings such as "WeatherDetailPanleCorvel" included, or existing
// scene data no longer finds the type. A new component of this overlay needs a line here before
// scene data can name it.
void RegisterOverlaysWeatherLibrary() {
  // Registered under the list panel controller, whose Init this type's own Init calls. The twelve
  // types below name engine::MonoBehaviour instead.
  engine::RegisterType<WeatherManagerCorvel, ListPanelBaseCtrlCorvel>("WeatherManagerCorvel");
  engine::RegisterType<LatLongCorvel, engine::MonoBehaviour>("LatLongCorvel");
  engine::RegisterType<MarkerCorvel, engine::MonoBehaviour>("MarkerCorvel");
  engine::RegisterType<CurrentMarkerCorvel, engine::MonoBehaviour>("CurrentMarkerCorvel");
  engine::RegisterType<SelfKillCorvel, engine::MonoBehaviour>("SelfKillCorvel");
  engine::RegisterType<SpriteListCorvel, engine::MonoBehaviour>("SpriteListCorvel");
  engine::RegisterType<LoadPicCorvel, engine::MonoBehaviour>("LoadPicCorvel");
  engine::RegisterType<FrameAnimationCorvel, engine::MonoBehaviour>("FrameAnimationCorvel");
  engine::RegisterType<WeatherStateListCtrlCorvel, engine::MonoBehaviour>("WeatherStateListCtrlCorvel");
  engine::RegisterType<WeatherDataCorvel, engine::MonoBehaviour>("WeatherDataCorvel");
  engine::RegisterType<WeatherItemScriptCorvel, engine::MonoBehaviour>("WeatherItemScriptCorvel");
  engine::RegisterType<WeatherDetailPanleCorvel, engine::MonoBehaviour>("WeatherDetailPanleCorvel");
  engine::RegisterType<WeatherGlobeCorvel, engine::MonoBehaviour>("WeatherGlobeCorvel");
}

}  // namespace globe
