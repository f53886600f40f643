// The library's one registration call (see engine/scene/TypeRegistry.h).
#include "engine/Registration.h"

#include "engine/content/detail/Registration.h"

namespace engine {

void RegisterContentLibrary() {
  content_detail::RegisterResourceTextLoader();
  content_detail::RegisterSceneFileLoaders();
  content_detail::RegisterStoreLoaders();
}

}  // namespace engine
