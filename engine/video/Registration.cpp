// The library's one registration call (see engine/scene/TypeRegistry.h).
#include "engine/Registration.h"

#include "engine/video/detail/Registration.h"

namespace engine {

void RegisterVideoLibrary() { detail::RegisterVideoClipLoaders(); }

}  // namespace engine
