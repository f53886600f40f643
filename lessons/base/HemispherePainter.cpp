/*
 * Starts two texture loads per call and decides on arrival whether a result still counts, by
 * comparing the number the callback captured with the shared counter.
 */
#include "lessons/base/HemispherePainter.h"

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "frame/lessonkit/Util.h"

namespace globe {

void HemispherePainter::Paint(engine::MonoBehaviour* owner, const std::string& northAddress,
                              const std::string& southAddress, std::function<engine::MeshRenderer*()> area) {
  const uint64_t mine = ++selection_;
  const std::string* addresses[] = {&northAddress, &southAddress};
  for (int slot = 0; slot < 2; ++slot) {
    // The callback holds a plain pointer to this painter, so the painter must live as long as the
    // loads running on owner.
    owner->StartCoroutine(Util::LoadFileFromAddress<engine::Texture2D>(
        *addresses[slot], [this, mine, slot, area](engine::Texture2D* texture) {
          if (mine != selection_) return;  // a later choice owns the area now
          engine::MeshRenderer* renderer = area ? area() : nullptr;
          if (!renderer) return;
          std::vector<engine::Material*> materials = renderer->materials();
          // One index serves both address and material, so a mesh with a single material takes the
          // north texture alone.
          if (slot < static_cast<int>(materials.size()) && materials[slot]) materials[slot]->SetMainTexture(texture);
        }));
  }
}

}  // namespace globe
