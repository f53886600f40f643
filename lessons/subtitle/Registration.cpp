// The library's one registration call (see engine/scene/TypeRegistry.h): the caption lesson frame
// and the map view, their scene types once as bases and once per module under "<Module>.<Class>".
#include "lessons/Registration.h"

#include <string>

#include "engine/scene/TypeRegistry.h"
#include "lessons/subtitle/SubtitleFrame.h"
#include "lessons/subtitle/SubtitleMapView.h"

namespace globe {

namespace {
using namespace subtitle;

template <const SubtitleRow& R>
void RegisterModule() {
  const std::string module(R.module);
  // The AR caption lessons' CanvasControl is the AR frame's, registered by lessons/arframe; an
  // ownCanvas module registers its own, an ownButtons module its own controller and buttons.
  if (R.arGlobe == nullptr && !R.ownCanvas) engine::RegisterType<CanvasControlOf<R>, CanvasControl>((module + ".CanvasControl").c_str());
  if (!R.ownButtons) {
    engine::RegisterType<CTControllerOf<R>, CTController>((module + ".CTController").c_str());
    engine::RegisterType<CTButtonOf<R>, CTButton>((module + ".CTButton").c_str());
  }
  if (R.hasCaptions)
    engine::RegisterType<CTIntroductionTextOf<R>, CTIntroductionText>((module + ".CTIntroductionText").c_str());
}

template <const MapRow& R>
void RegisterMap() {
  const std::string module(R.module);
  engine::RegisterType<MapDragControllerOf<R>, MapDragController>((module + ".MapDragController").c_str());
  engine::RegisterType<MapScaleControlOf<R>, MapScaleControl>((module + ".MapScaleControl").c_str());
}
}  // namespace

void RegisterLessonsSubtitleLibrary() {
  engine::RegisterType<CanvasControl, engine::MonoBehaviour>("Subtitle.CanvasControl");
  engine::RegisterType<CTController, engine::MonoBehaviour>("Subtitle.CTController");
  engine::RegisterType<CTButton, engine::MonoBehaviour>("Subtitle.CTButton");
  engine::RegisterType<CTIntroductionText, engine::MonoBehaviour>("Subtitle.CTIntroductionText");
  engine::RegisterType<CTDataParse, engine::MonoBehaviour>("Subtitle.CTDataParse");
  engine::RegisterType<MapDragController, engine::MonoBehaviour>("Subtitle.MapDragController");
  engine::RegisterType<MapScaleControl, engine::MonoBehaviour>("Subtitle.MapScaleControl");
  RegisterModule<rows::kEarthSizeAndShape>();
  RegisterModule<rows::kTerrainTypes>();
  RegisterModule<rows::kNeiWaiHe>();
  RegisterModule<rows::kJingHangYunHe>();
  RegisterModule<rows::kShijieRenkou>();
  RegisterModule<rows::kVolcanicEarthquakeZone>();
  RegisterModule<rows::kShijieJiangshui>();
  RegisterModule<rows::kCognizeTellurion>();
  engine::RegisterType<FontOutline, engine::MonoBehaviour>("ShijieJiangshui.FontOutline");
  RegisterModule<rows::kPlateMovementEffect>();
  RegisterModule<rows::kPollutantsSpread>();
  RegisterModule<rows::kFengmianyudaiTuiyi>();
  RegisterModule<rows::kOceanCurrentNew>();
  RegisterMap<rows::kNeiWaiHeMap>();
  RegisterMap<rows::kFengmianyudaiTuiyiMap>();
  RegisterMap<rows::kChineseMainRiversMap>();
  RegisterMap<rows::kPollutantsSpreadMap>();
}

}  // namespace globe
