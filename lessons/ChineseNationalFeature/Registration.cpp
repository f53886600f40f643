// The library's one registration call (see engine/scene/TypeRegistry.h): the Chinese national
// features lesson's nation data and panel, map layers and toggles, and camera.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/ChineseNationalFeature/NationalFeature.h"

namespace globe {

void RegisterLessonsChineseNationalFeatureLibrary() {
  engine::RegisterType<NationalInfoManager, engine::MonoBehaviour>("NationalInfoManager");
  engine::RegisterType<NationalEventManager, engine::MonoBehaviour>("NationalEventManager");
  engine::RegisterType<NationalController, engine::MonoBehaviour>("NationalController");
}

}  // namespace globe
