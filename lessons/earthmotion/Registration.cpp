// The library's one registration call (see engine/scene/TypeRegistry.h): the 3-D earth-motion
// lesson frame, registered under its family names (which scene data cannot add) and under each
// module's class names.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/earthmotion/DayNightDuration.h"
#include "lessons/earthmotion/EarthMotion.h"
#include "lessons/earthmotion/EarthRevolution.h"
#include "lessons/earthmotion/EarthStructure.h"
#include "lessons/earthmotion/EclipticObliquity.h"
#include "lessons/earthmotion/ExplainPanel.h"
#include "lessons/earthmotion/SunHeightChange.h"
#include "lessons/earthmotion/ThreeCellCirculation.h"
#include "lessons/earthmotion/TimeDifference.h"
#include "lessons/earthmotion/SpinLesson.h"

namespace globe {

// Each call gives a type, its parent and the name it is registered under. A parent that is itself
// registered here comes before the classes that name it, as SpinManager does before
// RotateEarthManager; keep that order when adding a type.
void RegisterLessonsEarthmotionLibrary() {
  using namespace earthmotion;
  using engine::RegisterType;
  // These four are the parents that the module classes below build on. A module class that names
  // engine::MonoBehaviour instead does not inherit from them, so a change to the frame does not
  // reach it through its parent.
  RegisterType<EarthMotionController, engine::MonoBehaviour>("EarthMotionController");
  RegisterType<EarthMotionRevolution, engine::MonoBehaviour>("EarthMotionRevolution");
  RegisterType<EarthMotionRotate, engine::MonoBehaviour>("EarthMotionRotate");
  RegisterType<EarthMotionCamCtrl, engine::MonoBehaviour>("EarthMotionCamCtrl");

  RegisterType<DayNightDurationController, EarthMotionController>("DayNightDurationController");
  RegisterType<DayNightDurationEarthRevolution, EarthMotionRevolution>("DayNightDurationEarthRevolution");
  RegisterType<DayNightDurationEarthRotate, EarthMotionRotate>("DayNightDurationEarthRotate");
  // The one camera controller here with EarthMotionCamCtrl as parent; the other modules' camera
  // controllers are registered directly on MonoBehaviour.
  RegisterType<DayNightDurationCamCtrl, EarthMotionCamCtrl>("DayNightDurationCamCtrl");
  RegisterType<DayNightDurationItem, engine::MonoBehaviour>("DayNightDurationItem");

  RegisterType<SunDirectPointController, EarthMotionController>("SunDirectPointController");
  RegisterType<SunDirectPointEarthRevolution, EarthMotionRevolution>("SunDirectPointEarthRevolution");
  RegisterType<SunDirectPointEarthRotate, EarthMotionRotate>("SunDirectPointEarthRotate");

  RegisterType<EarthRevolutionController, EarthMotionController>("EarthRevolutionController");
  RegisterType<EarthRevolution, EarthMotionRevolution>("EarthRevolution");
  RegisterType<EarthRevolutionCameraCtrl, engine::MonoBehaviour>("EarthRevolutionCameraCtrl");

  // Only the controller belongs to the frame's hierarchy; its camera control and ArrowRotate are
  // plain components, as their class declarations say.
  RegisterType<EclipticObliquityController, EarthMotionController>("EclipticObliquityController");
  RegisterType<EclipticObliquityCameraCtrl, engine::MonoBehaviour>("EclipticObliquityCameraCtrl");
  RegisterType<ArrowRotate, engine::MonoBehaviour>("ArrowRotate");

  // ExplainPanel cannot be instantiated itself, since Host() is pure virtual and its constructor
  // is protected. It is registered as the parent of the topic panels below, whose common fields
  // and button methods ExplainPanel::Reflect describes.
  RegisterType<ExplainPanel, engine::MonoBehaviour>("ExplainPanel");

  RegisterType<SunHeightChangeController, EarthMotionController>("SunHeightChangeController");
  RegisterType<SunHeightChangeEarthRevolution, EarthMotionRevolution>("SunHeightChangeEarthRevolution");
  // Registered on MonoBehaviour, unlike the DayNightDuration and SunDirectPoint rotate classes,
  // which have EarthMotionRotate as parent.
  RegisterType<SunHeightChangeEarthRotate, engine::MonoBehaviour>("SunHeightChangeEarthRotate");
  RegisterType<SunHeightChangeExpand, ExplainPanel>("SunHeightChangeExpand");

  RegisterType<TimeDifferenceController, EarthMotionController>("TimeDifferenceController");
  RegisterType<TimeDifferenceEarthRotate, engine::MonoBehaviour>("TimeDifferenceEarthRotate");
  RegisterType<TimeDifferenceCamCtrl, engine::MonoBehaviour>("TimeDifferenceCamCtrl");

  RegisterType<SphereControll, engine::MonoBehaviour>("SphereControll");
  RegisterType<ThreeAnControll, engine::MonoBehaviour>("ThreeAnControll");
  RegisterType<ThreeARbtn, engine::MonoBehaviour>("ThreeARbtn");
  RegisterType<ARInitControll, engine::MonoBehaviour>("ARInitControll");

  RegisterType<EarthStructureController, engine::MonoBehaviour>("EarthStructureController");
  // The spelling "Stucture" belongs to the class and to its registered name, while the camera
  // class below has "Structure". Changing the string alone would break a match with data that uses
  // the present spelling.
  RegisterType<InnerEarthStuctureController, EarthStructureController>("InnerEarthStuctureController");
  RegisterType<InnerEarthStuctureExpand, ExplainPanel>("InnerEarthStuctureExpand");
  RegisterType<InnerEarthStructureCamCtrl, engine::MonoBehaviour>("InnerEarthStructureCamCtrl");
  RegisterType<OuterEarthStuctureController, EarthStructureController>("OuterEarthStuctureController");
  RegisterType<OuterEarthStuctureExpand, ExplainPanel>("OuterEarthStuctureExpand");

  // The parent carries the common fields and methods; the Reflect functions of RotateEarthManager
  // and DiurnalAlternation add only the three fields that each names in its own way.
  RegisterType<SpinManager, engine::MonoBehaviour>("SpinManager");
  RegisterType<RotateEarthManager, SpinManager>("RotateEarthManager");
  RegisterType<DiurnalAlternation, SpinManager>("DiurnalAlternation");
  RegisterType<EquatorLine, engine::MonoBehaviour>("EquatorLine");
  RegisterType<TerminatorGenerator, engine::MonoBehaviour>("TerminatorGenerator");
}

}  // namespace globe
