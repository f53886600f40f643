// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses.
#include "engine/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/spline/SplinePath.h"

namespace engine {

void RegisterSplineLibrary() { RegisterType<SplinePath, MonoBehaviour>("SplinePath"); }

}  // namespace engine
