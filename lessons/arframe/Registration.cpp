// The library's one registration call (see engine/scene/TypeRegistry.h): the AR globe lesson frame,
// its three scene types once as bases and once per module of the table under "<Module>.<Class>".
#include "lessons/Registration.h"

#include <string>

#include "engine/core/ProcessState.h"
#include "engine/scene/TypeRegistry.h"
#include "lessons/arframe/ArFrame.h"

namespace globe {

namespace {
// Each row gives three distinct types whose Row() returns that very row. The scene names come from
// R.module, so kEarthPlate yields EarthPlate.ARControl and its two siblings.
template <const arframe::ArFrameRow& R>
void RegisterModule() {
  const std::string module(R.module);
  engine::RegisterType<arframe::ARControlOf<R>, arframe::ARControl>((module + ".ARControl").c_str());
  engine::RegisterType<arframe::BtnCanvasOf<R>, arframe::BtnCanvas>((module + ".BtnCanvas").c_str());
  engine::RegisterType<arframe::CanvasControlOf<R>, arframe::CanvasControl>((module + ".CanvasControl").c_str());
}
}  // namespace

void RegisterLessonsArframeLibrary() {
  using namespace arframe::rows;
  // Row() is pure virtual in these three, so none of them can be instantiated itself; the module
  // types below name them as their base.
  engine::RegisterType<arframe::ARControl, engine::MonoBehaviour>("ARFrame.ARControl");
  engine::RegisterType<arframe::BtnCanvas, engine::MonoBehaviour>("ARFrame.BtnCanvas");
  engine::RegisterType<arframe::CanvasControl, engine::MonoBehaviour>("ARFrame.CanvasControl");
  // Written out one by one because the row is a template argument, which a run-time loop over
  // kArFrameRows could not supply. A new module needs a line here besides its row in the table.
  RegisterModule<kEarthPlate>();
  RegisterModule<kContinentsAndOceans>();
  RegisterModule<kThreeMajorReligions>();
  RegisterModule<kLanguageDistribution>();
  RegisterModule<kShiJieQiWen>();
  RegisterModule<kEthnicityTraitsAndDistribution>();
  RegisterModule<kSailingExplore>();
  RegisterModule<kVolcanicEarthquakeZone>();
  RegisterModule<kShijieRenkou>();
  RegisterModule<kShijieJiangshui>();
  RegisterModule<kPlateMovementEffect>();
  RegisterModule<kCognizeTellurion>();
  RegisterModule<kOceanCurrentNew>();
  engine::RegisterProcessReset([] { arframe::EventDelegation::Reset(); });
}

}  // namespace globe
