/*
 * Binds the members of the earth data component and its two nested records to the names scene data
 * uses.
 */
#include "ar/tracking/EarthDataCorvel.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"

namespace globe {

// The strings, not the member names, are the keys in scene data: changing one cuts off values
// already stored under it.
void TrackerDataItemCorvel::Reflect(engine::StructBuilder<TrackerDataItemCorvel>& s) {
  s.Field("Name", &TrackerDataItemCorvel::Name)
      .Field("scale", &TrackerDataItemCorvel::scale)
      .Field("localposition", &TrackerDataItemCorvel::localposition)
      .Field("rotation", &TrackerDataItemCorvel::rotation)
      .Field("lookLength", &TrackerDataItemCorvel::lookLength);
}

void TrackerDataCorvel::Reflect(engine::StructBuilder<TrackerDataCorvel>& s) { s.Field("Items", &TrackerDataCorvel::Items); }

// data nests through the two records above: data, then Items, then one record per tracker.
void EarthDataCorvel::Reflect(engine::TypeBuilder<EarthDataCorvel>& t) {
  t.Field("ModeContent", &EarthDataCorvel::ModeContent)
      .Field("decorations", &EarthDataCorvel::decorations)
      .Field("data", &EarthDataCorvel::data)
      .Field("enableLostTracking", &EarthDataCorvel::enableLostTracking)
      .Field("poluSurface", &EarthDataCorvel::poluSurface);
}

}  // namespace globe
