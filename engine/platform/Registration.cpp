// The library's one registration call (see engine/scene/TypeRegistry.h).
#include "engine/Registration.h"

#include "engine/platform/detail/Registration.h"

namespace engine {

void RegisterPlatformLibrary() { detail::RegisterHostChannelReset(); }

}  // namespace engine
