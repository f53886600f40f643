// The library's one registration call (see engine/scene/TypeRegistry.h): the animated explanation
// lesson frame and the atmosphere diagrams' animations, the family's bases first, then each
// module's copies under "<module>.<Class>".
#include "lessons/Registration.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/TypeRegistry.h"
#include "lessons/explanation/AtmosphereDiagrams.h"
#include "lessons/explanation/DiagramAnimations.h"
#include "lessons/explanation/ExplanationLesson.h"
#include "lessons/explanation/FrontAlignManager.h"
#include "lessons/explanation/InterodutionPanel.h"

namespace globe {

// Bases come before the types that name them as their second template argument. The strings are
// the registered names and need not match the C++ class. In a module's copy, the row in the
// template argument and the prefix in the string are written separately and the compiler does not
// tie them together, so a line copied for another module needs both changed: kAtmosphericHeating
// under an "AtmosphericWeakening." name would compile and give that name the heating module's row.
void RegisterLessonsExplanationLibrary() {
  using namespace explanation;
  using engine::RegisterType;
  // Row() is pure virtual here, so no object of this type can be created. The entry stands for
  // what the module copies share, and each InterodutionPanelOf adds only its row.
  RegisterType<InterodutionPanel, engine::MonoBehaviour>("ExplanationFrame.InterodutionPanel");
  RegisterType<LessonController, engine::MonoBehaviour>("ExplanationFrame.LessonController");
  // Its base is LessonController rather than MonoBehaviour, so the line above has to stay above;
  // the UIControllerOf copies then sit one level deeper.
  RegisterType<UIController, LessonController>("ExplanationFrame.UIController");
  RegisterType<DiagramController, engine::MonoBehaviour>("ExplanationFrame.DiagramController");
  RegisterType<NarrationLoader, engine::MonoBehaviour>("ExplanationFrame.NarrationLoader");

  RegisterType<InterodutionPanelOf<kAtmosphericWeakening>, InterodutionPanel>("AtmosphericWeakening.InterodutionPanel");
  RegisterType<UIControllerOf<kAtmosphericWeakening>, UIController>("AtmosphericWeakening.UIController");
  RegisterType<NarrationLoaderOf<kAtmosphericWeakening>, NarrationLoader>("AtmosphericWeakening.AWParseData");
  RegisterType<InterodutionPanelOf<kAtmosphericHeatPreservation>, InterodutionPanel>(
      "AtmosphericHeatPreservation.InterodutionPanel");
  RegisterType<UIControllerOf<kAtmosphericHeatPreservation>, UIController>("AtmosphericHeatPreservation.UIController");
  // The loaders' registered names carry a prefix per module instead of one common class name.
  // AHPParseData belongs to heat preservation and AHParseData to heating, a single letter apart.
  RegisterType<NarrationLoaderOf<kAtmosphericHeatPreservation>, NarrationLoader>(
      "AtmosphericHeatPreservation.AHPParseData");
  RegisterType<InterodutionPanelOf<kAtmosphericHeating>, InterodutionPanel>("AtmosphericHeating.InterodutionPanel");
  RegisterType<UIControllerOf<kAtmosphericHeating>, UIController>("AtmosphericHeating.UIController");
  RegisterType<NarrationLoaderOf<kAtmosphericHeating>, NarrationLoader>("AtmosphericHeating.AHParseData");
  RegisterType<InterodutionPanelOf<kCycloneAndAnticyclone>, InterodutionPanel>("CycloneAndAnticyclone.InterodutionPanel");
  RegisterType<NarrationLoaderOf<kCycloneAndAnticyclone>, NarrationLoader>("CycloneAndAnticyclone.CACParseData");

  RegisterType<PlainInterodutionPanel, engine::MonoBehaviour>("ExplanationFrame.PlainInterodutionPanel");
  // With the using-directive above, kColdFront and kWarmFront are the explanation namespace's
  // PlainPanelRow objects. The front lessons have rows of the same names in globe::fronts, but
  // those are of type FrontRow and would not fit this template. The align managers below take the
  // same two rows as the panels.
  RegisterType<PlainInterodutionPanelOf<kColdFront>, PlainInterodutionPanel>("ColdFront.InterodutionPanel");
  RegisterType<PlainInterodutionPanelOf<kWarmFront>, PlainInterodutionPanel>("WarmFront.InterodutionPanel");
  RegisterType<FrontAlignManager<kColdFront>, UIAlignUtil>("ColdFront.CFUIAlignManager");
  RegisterType<FrontAlignManager<kWarmFront>, UIAlignUtil>("WarmFront.WFUIAlignManager");

  RegisterType<BaseAnimation, engine::MonoBehaviour>("AtmosphericDiagram.BaseAnimation");
  RegisterType<FloatingAnimation, BaseAnimation>("AtmosphericDiagram.FloatingAnimation");
  RegisterType<ImageTextShortwave, BaseAnimation>("AtmosphericDiagram.ImageTextShortwave");
  RegisterType<RadiationWave, BaseAnimation>("AtmosphericDiagram.RadiationWave");
  // Derives from RadiationWave, not directly from BaseAnimation, so it must follow the line above.
  // The weakening module's copy of it therefore has SecondRadiationWave, RadiationWave and
  // BaseAnimation above it.
  RegisterType<SecondRadiationWave, RadiationWave>("AtmosphericDiagram.SecondRadiationWave");
  RegisterType<ImageCloudGradient, BaseAnimation>("AtmosphericDiagram.ImageCloudGradient");
  RegisterType<WarmingupAnimation, BaseAnimation>("AtmosphericDiagram.WarmingupAnimation");
  RegisterType<ImageFadeOut, BaseAnimation>("AtmosphericDiagram.ImageFadeOut");
  // isOverview is a static shared by the animations of all modules, so creating new components
  // does not put it back. The reset callback returns it to false, and a value left by an earlier
  // run does not carry over.
  engine::RegisterProcessReset([] { BaseAnimation::isOverview = false; });

  // Each copy is registered under the animation it wraps, not under BaseAnimation, so the lookup
  // chain matches the C++ inheritance of DiagramOf.
  RegisterType<DiagramOf<kWeakeningDiagram, FloatingAnimation>, FloatingAnimation>("AtmosphericWeakening.FloatingAnimation");
  RegisterType<DiagramOf<kWeakeningDiagram, ImageTextShortwave>, ImageTextShortwave>(
      "AtmosphericWeakening.ImageTextShortwave");
  RegisterType<DiagramOf<kWeakeningDiagram, RadiationWave>, RadiationWave>("AtmosphericWeakening.RadiationWave");
  RegisterType<DiagramOf<kWeakeningDiagram, SecondRadiationWave>, SecondRadiationWave>(
      "AtmosphericWeakening.SecondRadiationWave");
  // The diagram controllers are classes of their own rather than DiagramOf copies, and are
  // registered under the name AnimationPanelController, which differs from the C++ class name.
  RegisterType<WeakeningDiagramController, DiagramController>("AtmosphericWeakening.AnimationPanelController");

  RegisterType<DiagramOf<kHeatPreservationDiagram, FloatingAnimation>, FloatingAnimation>(
      "AtmosphericHeatPreservation.FloatingAnimation");
  RegisterType<DiagramOf<kHeatPreservationDiagram, ImageTextShortwave>, ImageTextShortwave>(
      "AtmosphericHeatPreservation.ImageTextShortwave");
  RegisterType<DiagramOf<kHeatPreservationDiagram, RadiationWave>, RadiationWave>(
      "AtmosphericHeatPreservation.RadiationWave");
  RegisterType<DiagramOf<kHeatPreservationDiagram, ImageCloudGradient>, ImageCloudGradient>(
      "AtmosphericHeatPreservation.ImageCloudGradient");
  RegisterType<DiagramOf<kHeatPreservationDiagram, WarmingupAnimation>, WarmingupAnimation>(
      "AtmosphericHeatPreservation.WarmingupAnimation");
  RegisterType<HeatPreservationDiagramController, DiagramController>(
      "AtmosphericHeatPreservation.AnimationPanelController");

  // The heating diagram uses the same five animations as heat preservation, each bound to its own
  // row, and adds ImageFadeOut.
  RegisterType<DiagramOf<kHeatingDiagram, FloatingAnimation>, FloatingAnimation>("AtmosphericHeating.FloatingAnimation");
  RegisterType<DiagramOf<kHeatingDiagram, ImageTextShortwave>, ImageTextShortwave>("AtmosphericHeating.ImageTextShortwave");
  RegisterType<DiagramOf<kHeatingDiagram, RadiationWave>, RadiationWave>("AtmosphericHeating.RadiationWave");
  RegisterType<DiagramOf<kHeatingDiagram, ImageCloudGradient>, ImageCloudGradient>("AtmosphericHeating.ImageCloudGradient");
  RegisterType<DiagramOf<kHeatingDiagram, WarmingupAnimation>, WarmingupAnimation>("AtmosphericHeating.WarmingupAnimation");
  RegisterType<DiagramOf<kHeatingDiagram, ImageFadeOut>, ImageFadeOut>("AtmosphericHeating.ImageFadeOut");
}

}  // namespace globe
