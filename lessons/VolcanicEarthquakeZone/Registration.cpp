// The library's one registration call (see engine/scene/TypeRegistry.h): the volcanic and
// earthquake zone lesson's own component; the rest of the lesson is the caption and AR frames'.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/VolcanicEarthquakeZone/VolcanoIntroduce.h"

namespace globe {

void RegisterLessonsVolcanicEarthquakeZoneLibrary() {
  engine::RegisterType<volcanic::VolcanoIntroduce, engine::MonoBehaviour>("VolcanicEarthquakeZone.VolcanoIntroduce");
}

}  // namespace globe
