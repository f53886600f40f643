// Records that AR scenes carry as data: the per-tracker placement of the content and the earth
// data component. No code of the system reads them; they give scene data its shape (the same five
// values per tracker also come in the AR data package).
//
//   "components": [{"type": "EarthDataCorvel", "fields": {
//       "data": {"Items": [{"Name": "earth", "scale": 1, "localposition": [0, 0, 0],
//                           "rotation": [0, -90, 25], "lookLength": 0.55}]},
//       "enableLostTracking": true}}]
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class MeshRenderer;
}

namespace globe {

// Placement of the content for one tracker.
struct TrackerDataItemCorvel {
  std::string Name;  // the tracker name
  float scale = 0;
  engine::Vector3 localposition = engine::Vector3::zero();
  engine::Vector3 rotation = engine::Vector3::zero();  // Euler angles in degrees
  float lookLength = 0;

  static void Reflect(engine::StructBuilder<TrackerDataItemCorvel>& s);
};

// The trackers' placements, as an author records them.
struct TrackerDataCorvel {
  std::vector<TrackerDataItemCorvel> Items;

  static void Reflect(engine::StructBuilder<TrackerDataCorvel>& s);
};

class EarthDataCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthDataCorvel")
  static void Reflect(engine::TypeBuilder<EarthDataCorvel>& t);

  engine::Ref<engine::GameObject> ModeContent;
  std::vector<engine::Ref<engine::GameObject>> decorations;
  TrackerDataCorvel data;
  bool enableLostTracking = true;
  engine::Ref<engine::MeshRenderer> poluSurface;
};

}  // namespace globe
