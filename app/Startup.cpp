/*
 * Brings a parsed command line to life and ends the run again. Session::Start puts the settings
 * into process-wide engine state, builds the script, the player and the standard input channel as
 * needed, and starts the first scene last, when what it may look at is in place. The Session owns
 * those objects and takes them down in a fixed order. RunApplication drives a session to its end
 * in one call; an embedding host steps it frame by frame.
 */
#include "app/Startup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unistd.h>

#include "app/HostStdio.h"
#include "ar/data/ARDataDownloaderUICorvel.h"
#include "ar/photo/ARPhotoTakerCorvel.h"
#include "ar/Registration.h"
#include "overlays/Registration.h"
#include "lessons/Registration.h"
#include "engine/Registration.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/player/Player.h"
#include "engine/player/Script.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "frame/common/AndroidVersionCorvel.h"
#include "frame/common/GlobalScriptCorvel.h"
#include "frame/Registration.h"
#include "overlays/base/OverlayLayersCorvel.h"
#include "overlays/Weather/WeatherManagerCorvel.h"
#include "engine/input/Input.h"

namespace app {

// globe_send_message calls this from whichever thread the host uses, perhaps before globe_start.
// call_once runs the list a single time and makes a second caller wait until it is complete.
// Should a registration throw, the next call runs the list again from its top.
void RegisterLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::RegisterEngine();
    globe::RegisterFrameCommonLibrary();
    globe::RegisterFrameHostLibrary();
    globe::RegisterFrameLessonkitLibrary();
    globe::RegisterFrameFlowLibrary();
    globe::RegisterArTrackingLibrary();
    globe::RegisterArLessonLibrary();
    globe::RegisterArModesLibrary();
    globe::RegisterArImageLibrary();
    globe::RegisterArPhotoLibrary();
    globe::RegisterArCatalogueLibrary();
    globe::RegisterArDataLibrary();
    globe::RegisterArSampleLibrary();
    globe::RegisterOverlaysBaseLibrary();
    globe::RegisterOverlaysDinosaurLibrary();
    globe::RegisterOverlaysAerospaceLibrary();
    globe::RegisterOverlaysSatelliteLibrary();
    globe::RegisterOverlaysBuildingsLibrary();
    globe::RegisterOverlaysPlantAndAnimalLibrary();
    globe::RegisterOverlaysExercisesLibrary();
    globe::RegisterOverlaysContinentsSystemLibrary();
    globe::RegisterOverlaysPanelOverlaysLibrary();
    globe::RegisterOverlaysNatureGeologyLibrary();
    globe::RegisterOverlaysLanguageMapLibrary();
    globe::RegisterOverlaysOurPlanetLibrary();
    globe::RegisterOverlaysSolarSystemLibrary();
    globe::RegisterOverlaysStateLibrary();
    globe::RegisterOverlaysPinYinCheckerLibrary();
    globe::RegisterOverlaysWeatherLibrary();
    globe::RegisterOverlaysWeatherSystemLibrary();
    globe::RegisterOverlaysPinTuLibrary();
    globe::RegisterOverlaysOceanCurrentLibrary();
    globe::RegisterOverlaysVR360Library();
    globe::RegisterOverlaysSunMoonLibrary();
    globe::RegisterLessonsBaseLibrary();
    globe::RegisterLessonsArframeLibrary();
    globe::RegisterLessonsSubtitleLibrary();
    globe::RegisterLessonsKnowledgeLibrary();
    globe::RegisterLessonsKnowledgesceneLibrary();
    globe::RegisterLessonsExplanationLibrary();
    globe::RegisterLessonsBoardLibrary();
    globe::RegisterLessonsEarthmotionLibrary();
    globe::RegisterLessonsCycloneandanticycloneLibrary();
    globe::RegisterLessonsFrontsLibrary();
    globe::RegisterLessonsVolcanicEarthquakeZoneLibrary();
    globe::RegisterLessonsCognizeTellurionLibrary();
    globe::RegisterLessonsCelestialBodiesSystemLibrary();
    globe::RegisterLessonsEarthPlateLibrary();
    globe::RegisterLessonsContinentsAndOceansLibrary();
    globe::RegisterLessonsEthnicityTraitsAndDistributionLibrary();
    globe::RegisterLessonsSailingExploreLibrary();
    globe::RegisterLessonsAtmosphericheatingLibrary();
    globe::RegisterLessonsDistributionandcharacteristicsofclimatetypesinchinaLibrary();
    globe::RegisterLessonsThermalcirculationLibrary();
    globe::RegisterLessonsFengmianyudaiTuiyiLibrary();
    globe::RegisterLessonsChineseMainRiversLibrary();
    globe::RegisterLessonsOceanCurrentNewLibrary();
    globe::RegisterLessonsTopographicProfileLibrary();
    globe::RegisterLessonsChineseNationalFeatureLibrary();
    globe::RegisterLessonsYangLiuDuiYuChangSceneLibrary();
    globe::RegisterLessonsClimatepanelLibrary();
    globe::RegisterLessonsJudgeTheTerrainLibrary();
    globe::RegisterLessonsWorldPopulationLibrary();
    globe::RegisterLessonsSolarSystemPlanetLibrary();
    globe::RegisterLessonsTerrainInfluenceTemperatureLibrary();
    globe::RegisterLessonsTerrainInfluencePrecipitationLibrary();
    globe::RegisterLessonsQixiangFengDaiLibrary();
    globe::RegisterLessonsHaiBaGaoDuLibrary();
    globe::RegisterLessonsTerrainOfChinaLibrary();
    globe::RegisterLessonsPagelistLibrary();
    globe::RegisterLessonsOverviewAndMainTypesOfTerrainInChinaLibrary();
    globe::RegisterLessonsPlateMovementLibrary();
    globe::RegisterStepscenesLibrary();
  });
}

// Session::Start calls this after ApplySettings has set the resources root; earlier, HasScene
// would answer for the default folder. A scene that exists is left as it is.
void RegisterBuiltinContent() {
  // The overlay catalogue is the hub of the application and comes from the built-in resources;
  // should the resources folder lack it, an empty stage keeps the application startable.
  if (!engine::SceneManager::HasScene("DownloadManager")) {
    engine::SceneManager::RegisterScene("DownloadManager", [] { engine::GameObject::Create("Main"); });
  }
  globe::NameOverlayLayers();
  globe::NamePhotoTakerLayer();
}

// Changes the settings that were given and leaves the others alone. They are process-wide and not
// held by the Session, so after a failed start globe_start has to reset the process state itself.
void ApplySettings(const CommandLine& cl) {
  // The data folder first: the services started below (the content store cleans and fills its
  // cache there) must never touch the default folder of a run that names another.
  if (!cl.player.dataDir.empty()) engine::Application::SetPersistentDataPath(cl.player.dataDir);
  if (cl.device) {
    engine::DisplayMetrics::SetCurrent(*cl.device);
    // The emulated device's screen, in its natural orientation, is what the system lays itself
    // out on.
    const engine::DisplayMetrics& m = engine::DisplayMetrics::current();
    engine::Screen::SetResolution(m.widthPixels, m.heightPixels);
    engine::Screen::SetDpi(m.xdpi);
    if (cl.deviceIsAndroid) engine::Application::SetPlatformForTests(engine::RuntimePlatform::Android);
  }
  if (!cl.resources.empty()) {
    // The error_code form of is_directory does not throw, so a missing folder gives a warning and
    // the run goes on. The root is set even then.
    std::error_code ec;
    if (!std::filesystem::is_directory(cl.resources, ec))
      engine::Log::Warning("--resources " + cl.resources + " is not a folder: the built-in scenes and templates are missing");
    engine::Resources::SetRoot(cl.resources);
  }
  // The content store answers once its catalogue has arrived; scenes that need it wait for it.
  // A remote that cannot be used leaves the application running without downloads.
  if (!cl.content.empty()) {
    std::string remote = cl.content;
    std::error_code ec;
    // True for a URL as well as for a folder: it means the remote looks usable. Any text with
    // "://" passes without a check, and a bad address shows up when the operation below fails.
    bool folder = remote.find("://") != std::string::npos || std::filesystem::is_directory(remote, ec);
    if (!folder) engine::Log::Warning("--content " + remote + " is neither a folder nor a URL: running without downloads");
    // The answer may come after this function has returned, so the lambda holds copies. It stays
    // silent when folder is false, because the warning above has already been given.
    engine::ContentStore::Initialize(remote)->OnCompleted([remote, folder](engine::AsyncOperation& op) {
      if (op.failed() && folder) engine::Log::Warning("--content " + remote + " cannot be used: " + op.error());
    });
  }
  // The start-up object would switch the log off as on a device; here standard error is where a
  // developer reads what happened.
  globe::GlobalScriptCorvel::LogOffAtStart = false;
  if (!cl.webService.empty()) globe::GlobalScriptCorvel::WebServiceBaseUrl = cl.webService;
  if (!cl.versionService.empty()) globe::AndroidVersionCorvel::VersionServiceBaseUrl = cl.versionService;
  if (!cl.arDataService.empty()) globe::ARDataDownloaderUICorvel::ARDataServiceBaseUrl = cl.arDataService;
  if (!cl.weatherService.empty()) globe::WeatherManagerCorvel::WeatherServiceBaseUrl = cl.weatherService;
  if (cl.location) {
    using Mode = LocationOption::Mode;
    // The three modes become two switches: NoPermission gives disabled, not failing; NoFix gives
    // enabled and failing; Fix gives enabled, not failing, and a position as well. Without
    // --location none of them is touched.
    engine::InputInjector::SetLocationEnabledByUser(cl.location->mode != Mode::NoPermission);
    engine::InputInjector::SetLocationFails(cl.location->mode == Mode::NoFix);
    if (cl.location->mode == Mode::Fix) {
      engine::LocationInfo fix;
      fix.latitude = cl.location->latitude;
      fix.longitude = cl.location->longitude;
      engine::InputInjector::SetLocationFix(fix);
    }
  }
  if (!cl.gallery.empty()) engine::Gallery::SetRoot(cl.gallery);
  if (!cl.cameras.empty()) {
    std::error_code ec;
    // A missing picture is reported but its device stays in the list; dropping it would renumber
    // the cameras after it.
    for (const engine::WebCamDevice& camera : cl.cameras)
      if (!std::filesystem::exists(camera.source, ec)) engine::Log::Warning("--camera " + camera.source + ": no such file or folder");
    engine::WebCam::SetDevices(cl.cameras);
  }
  if (cl.cameraPermission) engine::CameraPermission::SetSetting(*cl.cameraPermission);
  if (cl.galleryPermission) engine::Gallery::SetPermission(*cl.galleryPermission);
}

// Returns a started session with exitCode 0, or null with 2 for a script that cannot be used and 1
// for a first scene that does not start. A null return destroys the half-built Session, which also
// stops a reader thread already running. cl.error and cl.help are not looked at, so the caller
// must have dealt with both.
std::unique_ptr<Session> Session::Start(const CommandLine& cl, bool embedded, int& exitCode) {
  exitCode = 0;
  std::unique_ptr<Session> s(new Session());
  engine::PlayerOptions options = cl.player;
  const char* display = std::getenv("DISPLAY");
  options.headless = !(cl.window && display && *display);
  // A host on standard input lives in real time; a script or a test wants frames as fast as they go.
  options.realTime = cl.realTime.value_or(cl.hostStdio);
  if (cl.window && options.headless) engine::Log::Warning("no display: running headless");
  bool limited = options.frames >= 0 || options.seconds >= 0;
  // Without a limit such a run could go on forever. At the default frame time of 0.016667 s, 600
  // frames are about ten seconds of game time. An embedded run is left out, as its host decides
  // when to stop.
  if (!embedded && options.headless && !limited && cl.script.empty() && !cl.hostStdio) options.frames = 600;

  RegisterLibraries();
  // Settings come first: reading the script and starting the first scene may look at them.
  engine::Log::SetMinimumLevel(options.logLevel);
  ApplySettings(cl);
  RegisterBuiltinContent();

  if (!cl.script.empty()) {
    std::vector<std::string> errors;
    std::optional<engine::Script> script = engine::Script::Load(cl.script, errors);
    if (!script) {
      for (const auto& e : errors) engine::Log::Error(e);
      engine::Log::Error("globe: the script " + cl.script + " has errors; not starting");
      exitCode = 2;
      return nullptr;
    }
    s->script_ = std::make_unique<engine::Script>(std::move(*script));
  }

  s->player_ = std::make_unique<engine::Player>(options);
  if (cl.hostStdio) {
    // Created before the player starts: its constructor subscribes the writer, so messages sent
    // while the first scene starts reach standard output too.
    s->stdio_ = std::make_unique<HostStdio>(STDIN_FILENO, STDOUT_FILENO);
  }
  if (s->script_) s->script_->Attach(*s->player_);
  if (!embedded && options.headless && !limited && (s->script_ || s->stdio_)) {
    // The lambda keeps a plain pointer: the Session stays at its place on the heap when the
    // unique_ptr is handed to the caller, and it owns the player that holds this condition.
    Session* self = s.get();
    s->player_->AddStopCondition([self] {
      // A source that is not there counts as ended; with both, the later one decides.
      bool ended = (!self->script_ || self->script_->finished()) && (!self->stdio_ || self->stdio_->inputEnded());
      if (!ended) return false;
      double now = self->player_->gameTime();
      if (self->endedAt_ < 0) self->endedAt_ = now;
      // The small allowance absorbs rounding in summed frame times: with an end at 2.0, a clock at
      // 2.9999999999 counts as 3.0 and the run stops without one more frame.
      return now + 1e-9 >= self->endedAt_ + 1.0;
    });
  }
  if (!s->player_->Start()) {
    exitCode = 1;
    return nullptr;
  }
  engine::Log::Info("globe: running scene '" + engine::SceneManager::GetActiveScene().name() + "'" +
                    (options.headless ? " headless" : ""));
  return s;
}

Session::~Session() {
  // The reader goes first: nothing it posts may arrive while the player tears the scenes down.
  stdio_.reset();
  // The script is freed after this, when the members go, so it outlives the player it was attached
  // to.
  player_.reset();
}

bool Session::Finished() const { return player_->Finished(); }

// The result tells whether another frame may follow. Once the run is over it returns false without
// running one.
bool Session::Step() {
  if (player_->Finished()) return false;
  player_->Step();
  return !player_->Finished();
}

int Session::Run() { return player_->Run(); }

int Session::exitCode() const { return player_->exitCode(); }

// Returns Start's code when nothing was started, else the one Run gives. The session is destroyed
// on return, after the frame count has been read from its player.
int RunApplication(const CommandLine& cl) {
  int code = 0;
  std::unique_ptr<Session> session = Session::Start(cl, false, code);
  if (!session) return code;
  code = session->Run();
  engine::Log::Info("globe: stopped after " + std::to_string(session->player().framesRun()) + " frames");
  return code;
}

}  // namespace app
