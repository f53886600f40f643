// BaseRaycaster: what the event system asks "what is under this pointer?".
//
// Every enabled raycaster registers with the event system; EventSystem::RaycastAll asks each and
// merges their hits: by camera depth (both raycasters have cameras), then sortOrderPriority, then
// renderOrderPriority (higher first), then the hits' sortingOrder (higher first), depth (higher
// first, within one root raycaster), distance (nearer first) and report order. GraphicRaycaster
// is the UI's; a 3-D physics raycaster joins by deriving from this class and calling the base
// OnEnable/OnDisable.
#pragma once

#include <climits>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class BaseRaycaster : public UIBehaviour {
 public:
  ENGINE_TYPE_NAME("BaseRaycaster")
  // Appends the hits at eventData.position.
  virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
  // The camera that generates rays for this raycaster (null: screen space, no camera).
  virtual Camera* eventCamera() const = 0;
  virtual int sortOrderPriority() const { return INT_MIN; }
  virtual int renderOrderPriority() const { return INT_MIN; }
  // The top-most raycaster among this one's ancestors (itself if there is none above).
  BaseRaycaster* rootRaycaster() const;

  void OnEnable() override;
  void OnDisable() override;

  // Enabled raycasters, in order of enabling.
  static std::vector<BaseRaycaster*> All();
};

}  // namespace engine::ui
