// The library's one registration call (see engine/scene/TypeRegistry.h): nothing but its state's
// reset, registered before any gesture can run.
#include "engine/Registration.h"

#include "engine/gestures/Gestures.h"

namespace engine {

void RegisterGesturesLibrary() { (void)Gestures::Fingers(); }

}  // namespace engine
