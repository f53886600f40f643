/*
 * Loads the region records at start, turns a tap into one picked record and opens the detail view
 * on it. Start only begins the load, so a tap can come before OnOceanSet has stored the set. A
 * successful pick leaves a copy of the record in item, which ShowTarget reads, so selection has to
 * come first. While showView is set, further picks are refused.
 */
#include "overlays/ContinentsSystem/ContinentsTouchHandlerCorvel.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/ContinentsSystem/ContinentUIControlScriptCorvel.h"
#include "overlays/ContinentsSystem/ContinentsObjectsTypeCorvel.h"

namespace globe {

void ContinentsTouchHandlerCorvel::Reflect(engine::TypeBuilder<ContinentsTouchHandlerCorvel>& t) {
  t.Field("TextObject", &ContinentsTouchHandlerCorvel::TextObject)
      .Field("continent", &ContinentsTouchHandlerCorvel::continent);
}

void ContinentsTouchHandlerCorvel::Start() {
  followCameraTransform = transform();
  resetView();
  // The load may finish after this component is gone, so the callback tests a Ref instead of using
  // a bare this.
  engine::Ref<ContinentsTouchHandlerCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<OceanSetCorvel>(
      "ContinentsSystemData/", "ConfigOceanSet.xml", [self](const std::optional<OceanSetCorvel>& set) {
        if (self) self->OnOceanSet(set);
      }));
  UtilityCorvel::SetObjectActive(TextObject, true);
}

void ContinentsTouchHandlerCorvel::OnOceanSet(const std::optional<OceanSetCorvel>& set) {
  ocean = set;
  if (!ocean || !ocean->Oceans) return;
  auto& records = *ocean->Oceans;
  // The predicate returns true for a record to drop, and a missing AssetName counts as an empty
  // one. Erasing in the stored copy keeps such records out of the search in SelectGameObject.
  std::erase_if(records, [](const ModeItemCorvel& record) {
    if (!record.AssetName.value_or(std::string()).empty()) return false;
    engine::Log::Warning("ContinentsTouchHandlerCorvel: region record " + std::to_string(record.id) +
                         " has no AssetName; skipped");
    return true;
  });
}

void ContinentsTouchHandlerCorvel::ConfigView() { preMY = 13.4f; }

bool ContinentsTouchHandlerCorvel::SelectGameObject(engine::Vector2 point, const std::string&, Action) {
  if (showView) return false;
  // Cleared before the ray is cast, so a tap that misses leaves no earlier record for ShowTarget
  // to open. The showView test stands above it, so a tap during the detail view keeps the record
  // on show.
  item.reset();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0));
  if (!engine::Physics::Raycast(ray, mHit)) return false;
  engine::Transform* parent = mHit.transform()->parent();
  auto* region = parent ? parent->GetComponent<ContinentsObjectsTypeCorvel>() : nullptr;
  if (!region) return false;
  // The enum value is compared directly with the record ids: a region marked africa gives 5 and
  // picks the first record with id 5.
  const int number = static_cast<int>(region->typeid_);
  if (ocean && ocean->Oceans) {
    for (const ModeItemCorvel& record : *ocean->Oceans) {
      if (record.id != number) continue;
      item = record;
      return true;
    }
  }
  // No record to show: the detail view never opens over nothing.
  engine::Log::Warning("ContinentsTouchHandlerCorvel: no record for region " + std::to_string(number) +
                       (ocean ? "" : " (the records have not arrived)"));
  return false;
}

void ContinentsTouchHandlerCorvel::ShowTarget(Action) {
  if (!item) return;
  ReleaseRenderTexture();
  resetView();
  showView = true;
  if (continent) {
    engine::Ref<ContinentsTouchHandlerCorvel> self(this);
    continent->Init(*item, [self] {
      if (self) self->CloseBlur();
    });
  }
}

void ContinentsTouchHandlerCorvel::CloseBlur() { showView = false; }

}  // namespace globe
