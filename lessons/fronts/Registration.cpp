// The library's one registration call (see engine/scene/TypeRegistry.h): the front lessons'
// family, its bases first, then each module's copies under "<module>.<Class>" (their panel and
// align manager are the explanation frame's).
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/fronts/FrontLesson.h"

namespace globe {


// Registers in two layers: seven shared classes on FrontBehaviour, then the same seven once per
// module on top of those. A new shared class therefore needs three lines here, one under each of
// the prefixes "Fronts.", "ColdFront." and "WarmFront.".
void RegisterLessonsFrontsLibrary() {
  using namespace fronts;
  using engine::RegisterType;
  // The next seven calls name FrontBehaviour as their base, so it has to be registered ahead of
  // them.
  RegisterType<FrontBehaviour, engine::MonoBehaviour>("Fronts.FrontBehaviour");
  RegisterType<FadeInOutAnimation, FrontBehaviour>("Fronts.FadeInOutAnimation");
  RegisterType<FadeInOutMaterial, FrontBehaviour>("Fronts.FadeInOutMaterial");
  RegisterType<FadeInOutLineRendererAnimation, FrontBehaviour>("Fronts.FadeInOutLineRendererAnimation");
  RegisterType<PositionAnimation, FrontBehaviour>("Fronts.PositionAnimation");
  RegisterType<ScaleAnimation, FrontBehaviour>("Fronts.ScaleAnimation");
  RegisterType<UVAnimation, FrontBehaviour>("Fronts.UVAnimation");
  RegisterType<UIController, FrontBehaviour>("Fronts.UIController");
  // FrontOf with a module tag is a C++ type of its own, and its base here is the shared class, not
  // FrontBehaviour. UVAnimation thus ends up under three names: "Fronts.UVAnimation",
  // "ColdFront.UVAnimation" and "WarmFront.UVAnimation".
  RegisterType<FrontOf<kColdFront, FadeInOutAnimation>, FadeInOutAnimation>("ColdFront.FadeInOutAnimation");
  RegisterType<FrontOf<kColdFront, FadeInOutMaterial>, FadeInOutMaterial>("ColdFront.FadeInOutMaterial");
  RegisterType<FrontOf<kColdFront, FadeInOutLineRendererAnimation>, FadeInOutLineRendererAnimation>("ColdFront.FadeInOutLineRendererAnimation");
  RegisterType<FrontOf<kColdFront, PositionAnimation>, PositionAnimation>("ColdFront.PositionAnimation");
  RegisterType<FrontOf<kColdFront, ScaleAnimation>, ScaleAnimation>("ColdFront.ScaleAnimation");
  RegisterType<FrontOf<kColdFront, UVAnimation>, UVAnimation>("ColdFront.UVAnimation");
  RegisterType<FrontOf<kColdFront, UIController>, UIController>("ColdFront.UIController");
  // Tag and name prefix have to change together: a kColdFront type under a "WarmFront." name would
  // still compile, and that name would then stand for the wrong module's type.
  RegisterType<FrontOf<kWarmFront, FadeInOutAnimation>, FadeInOutAnimation>("WarmFront.FadeInOutAnimation");
  RegisterType<FrontOf<kWarmFront, FadeInOutMaterial>, FadeInOutMaterial>("WarmFront.FadeInOutMaterial");
  RegisterType<FrontOf<kWarmFront, FadeInOutLineRendererAnimation>, FadeInOutLineRendererAnimation>("WarmFront.FadeInOutLineRendererAnimation");
  RegisterType<FrontOf<kWarmFront, PositionAnimation>, PositionAnimation>("WarmFront.PositionAnimation");
  RegisterType<FrontOf<kWarmFront, ScaleAnimation>, ScaleAnimation>("WarmFront.ScaleAnimation");
  RegisterType<FrontOf<kWarmFront, UVAnimation>, UVAnimation>("WarmFront.UVAnimation");
  RegisterType<FrontOf<kWarmFront, UIController>, UIController>("WarmFront.UIController");
}

}  // namespace globe
