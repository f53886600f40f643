// The library's one registration call (see engine/scene/TypeRegistry.h).
#include "engine/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/detail/Registration.h"

namespace engine {

void RegisterVideoLibrary() {
  RegisterType<VideoPlayer, Behaviour>("VideoPlayer");
  detail::RegisterVideoClipLoaders();
}

}  // namespace engine
