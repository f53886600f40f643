// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "engine/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/text/TextMesh.h"

namespace engine {

void RegisterTextLibrary() {
  RegisterType<TextMesh, Renderer>("TextMesh");
}

}  // namespace engine
