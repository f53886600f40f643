// HemispherePainter: paints an area mesh's two materials (0 north, 1 south) with a pair of
// textures loaded by content address, for every lesson that repaints a globe per choice.
//
//   painter.Paint(this, folder + code + "/earthN.png", folder + code + "/earthS.png",
//                 [self] { return self ? self->Area() : nullptr; });
//
// Each Paint is a new selection and starts both loads on owner (they end in any order). A texture
// is applied only while its selection is still the latest one, so a slow load of an earlier choice
// never overwrites a later one. The area is looked up when each texture arrives: no area (the
// model is not there yet, or has gone), no paint. A texture that fails to load leaves its
// material as it was. Main loop only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace globe {

class HemispherePainter {
 public:
  void Paint(engine::MonoBehaviour* owner, const std::string& northAddress, const std::string& southAddress,
             std::function<engine::MeshRenderer*()> area);
  // The latest selection's number (0 before the first Paint).
  uint64_t selection() const { return selection_; }

 private:
  uint64_t selection_ = 0;
};

}  // namespace globe
