// HighlightType: marks a highlightable region of a model (on the region's colliders or one of
// their parents) with the id the highlight relay reports.
//
// Registered as "HighlightType".
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class HighlightType : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("HighlightType")

  std::string typeId;  // the region's id (content data)

  static void Reflect(engine::TypeBuilder<HighlightType>& t);
};

}  // namespace globe
