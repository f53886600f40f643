/*
 * Controls the geology overlay's five views and the picking of its markers. Awake starts loading
 * two data sets and the globe; OnGlobe then gathers the globe's children and opens the plates
 * view. Buttons lead to ShowView, which switches the globe's parts from a table and adds what the
 * view needs: animation, video or caption. The touch handler passes tracking events and picked
 * markers to the controller. Both sides share the depth-mask flag, which decides whether a
 * tracking event brings the structure model back.
 */
#include "overlays/NatureGeology/NatureGeologyCtrlCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/scene/Codecs.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "engine/ui/EventSystem.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/GlobalScriptCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/base/BottomTabCtrlCorvel.h"
#include "overlays/base/ZiMuManagerCorvel.h"

namespace globe {

namespace {
// Distinct tags tell apart the three callbacks that one touch handler registers with the trackable
// handler.
constexpr uintptr_t kTrackingTag = 1, kFoundTag = 2, kLostTag = 3;

// Returns null for a null root as well as for a missing child, so lookups are possible before the
// globe has arrived.
engine::GameObject* ChildObject(engine::GameObject* root, const char* path) {
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void NatureGeologyCtrlCorvel::Reflect(engine::TypeBuilder<NatureGeologyCtrlCorvel>& t) {
  t.Field("m_MediaPlayer", &NatureGeologyCtrlCorvel::m_MediaPlayer)
      .Field("m_DiZhenMaterials", &NatureGeologyCtrlCorvel::m_DiZhenMaterials)
      .Field("m_HuoShanMaterials", &NatureGeologyCtrlCorvel::m_HuoShanMaterials)
      .Field("uIBar", &NatureGeologyCtrlCorvel::uIBar)
      .Field("uIModelMode", &NatureGeologyCtrlCorvel::uIModelMode)
      .Field("uIClose", &NatureGeologyCtrlCorvel::uIClose)
      .Field("m_RightObj", &NatureGeologyCtrlCorvel::m_RightObj)
      .Field("countryName", &NatureGeologyCtrlCorvel::countryName);
}

// Without a global script instance the flag reads as false, and SetDepthMask then stores nothing.
bool NatureGeologyCtrlCorvel::DepthMask() {
  GlobalScriptCorvel* g = GlobalScriptCorvel::Instance();
  return g && g->m_ISDepthMask;
}

void NatureGeologyCtrlCorvel::SetDepthMask(bool on) {
  if (GlobalScriptCorvel* g = GlobalScriptCorvel::Instance()) g->m_ISDepthMask = on;
}

void NatureGeologyCtrlCorvel::Awake() {
  UICtrlStartup();
  moduleCateogry = "NatureGeology";
  if (ZiMuManagerCorvel* zimu = ZiMuManagerCorvel::Ins()) zimu->moduleCategory = "NatureGeology";
  touchHandler = engine::FindObjectOfType<NatureGeologyTouchHandlerCorvel>(true);
  engine::Ref<NatureGeologyCtrlCorvel> self(this);
  // The two sets and the globe arrive independently, in no fixed order. Until the geology set is
  // there FindItem returns null, and a failed load leaves the member as it was.
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<NatureGeologySetCorvel>(
      "NatureGeologyData/", "ConfigNatureGeologySet.xml", [self](const std::optional<NatureGeologySetCorvel>& set) {
        if (self && set) self->natureGeologyData = set;
      }));
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<CountrySetCorvel>(
      "BuildingsData/", "ConfigCountrySet.xml", [self](const std::optional<CountrySetCorvel>& set) {
        if (self && set) self->countrySet = set;
      }));
  HandOverGlobe("NatureGeologyModels/", [self](engine::GameObject* earth) {
    if (self) self->OnGlobe(earth);
  });
  // Empties and stops the player so that nothing plays before the drift view is chosen; PlayVideo
  // supplies the clip later.
  if (m_MediaPlayer) {
    m_MediaPlayer->SetPlayOnAwake(false);
    m_MediaPlayer->SetClip(nullptr);
    m_MediaPlayer->SetSource(engine::VideoSource::Url);
    m_MediaPlayer->SetLooping(false);
    m_MediaPlayer->SetWaitForFirstFrame(true);
    m_MediaPlayer->Stop();
  }
}

void NatureGeologyCtrlCorvel::Start() {
  // The panel may wake after the controller: it is told the category again here.
  if (ZiMuManagerCorvel* zimu = ZiMuManagerCorvel::Ins()) zimu->moduleCategory = "NatureGeology";
  if (engine::GameObject* camera = engine::GameObject::Find("ARCamera")) m_LookCamera = camera->transform();
  RegisterButtons();
  // The caption panel is given the same button registry that RegisterButtons has just filled.
  if (ZiMuManagerCorvel* zimu = ZiMuManagerCorvel::Ins()) zimu->Regist(GetComponent<ButtonControllerCorvel>());
}

// Needs a non-null globe, which it dereferences at once. A child that is missing just leaves its
// reference empty, and the later steps test for that.
void NatureGeologyCtrlCorvel::OnGlobe(engine::GameObject* earth) {
  EarthObj = earth;
  m_SphereCollider = earth->GetComponent<engine::SphereCollider>();
  EarthObj02 = ChildObject(earth, "Earth002");
  engine::GameObject* dihe = ChildObject(earth, "dihe");
  m_DiXinAnimation = dihe ? dihe->GetComponent<DiXinAnimationCorvel>() : nullptr;
  m_BanKuai = ChildObject(earth, "BanKuai");
  m_BanKuaiPiaoYi = ChildObject(earth, "bankuaipiaoyi");
  engine::GameObject* huoShan = ChildObject(earth, "Earth_HuoShan");
  engine::GameObject* diZhen = ChildObject(earth, "Earth_DiZhen");
  m_HuoShan = huoShan ? huoShan->GetComponent<engine::MeshRenderer>() : nullptr;
  m_HuoShanCoruscateAnimation = huoShan ? huoShan->GetComponent<CoruscateAnimationCorvel>() : nullptr;
  m_DiZhen = diZhen ? diZhen->GetComponent<engine::MeshRenderer>() : nullptr;
  // Drops the empty references, so a partly loaded list is applied with the materials it does
  // have.
  auto materials = [](const std::vector<engine::Ref<engine::Material>>& list) {
    std::vector<engine::Material*> out;
    for (auto& m : list)
      if (m) out.push_back(m.get());
    return out;
  };
  // Materials that did not load leave the belts as the content made them.
  if (auto list = materials(m_DiZhenMaterials); m_DiZhen && !list.empty()) m_DiZhen->SetSharedMaterials(list);
  if (auto list = materials(m_HuoShanMaterials); m_HuoShan && !list.empty()) m_HuoShan->SetSharedMaterials(list);
  // The drift video shows on the drift object's surface.
  if (m_MediaPlayer && m_BanKuaiPiaoYi) {
    if (auto* screen = m_BanKuaiPiaoYi->GetComponentInChildren<engine::MeshRenderer>(true)) {
      m_MediaPlayer->SetRenderMode(engine::VideoRenderMode::MaterialOverride);
      m_MediaPlayer->SetTargetMaterialRenderer(screen);
    }
  }
  // Comes after all the lookups, because ShowView switches the parts through the references stored
  // above.
  ShowView(View::Plates);
  if (auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>()) handler->SetToLostMode();
}

void NatureGeologyCtrlCorvel::RegisterButtons() {
  auto* registry = GetComponent<ButtonControllerCorvel>();
  if (!registry) return;
  engine::Ref<NatureGeologyCtrlCorvel> self(this);
  // The handlers capture nothing, so they pass as plain function pointers. The one wrapper here
  // tests that the controller still exists before it calls them.
  auto bind = [&](const char* name, void (*fn)(NatureGeologyCtrlCorvel&), bool noEffect = false) {
    registry->RegisterListenEvent(
        name, [self, fn](engine::GameObject*) { if (self) fn(*self); }, noEffect);
  };
  bind("chineseBtn", [](NatureGeologyCtrlCorvel& c) {
    AudioManagerCorvel::StopAllClips();
    c.PlayAudio("cn", c.currentTargetName + ".ogg", nullptr);
  });
  bind("englishBtn", [](NatureGeologyCtrlCorvel& c) {
    AudioManagerCorvel::StopAllClips();
    c.PlayAudio("en", c.currentTargetName + ".ogg", nullptr);
  });
  bind("voicBtn", [](NatureGeologyCtrlCorvel& c) {
    AudioManagerCorvel::StopAllClips();
    c.PlayAudio("ps", c.currentTargetName + ".ogg", nullptr);
  });
  bind("GetBack", [](NatureGeologyCtrlCorvel&) {
    AudioManagerCorvel::StopAllClips();
    SceneListManagerCorvel::SceneTo("DownloadManager");
  });
  bind("UIClose", [](NatureGeologyCtrlCorvel& c) {
    // This also ends loads running on this controller, such as the clip load of PlayVideo. The
    // wait on the structure animation runs on another component.
    c.StopAllCoroutines();
    AudioManagerCorvel::StopAllClips();
    // Clears the handler's selection, and the next call brings the globe, the bar and the
    // right-hand object back.
    if (c.touchHandler) c.touchHandler->HideTarget(nullptr);
    c.enableUIPanel(false);
  });
  bind(
      "country_Image",
      [](NatureGeologyCtrlCorvel& c) {
        c.StopAllCoroutines();
        AudioManagerCorvel::StopAllClips();
        if (c.countryName.empty()) return;  // an empty name names no clip
        // Copied because the second clip starts from a callback, after this handler has returned
        // and when countryName may have changed.
        const std::string name = c.countryName;
        BottomTabCtrlCorvel::PlayCountryCn(name, [name] { BottomTabCtrlCorvel::PlayCountryEn(name, nullptr); });
      },
      true);
  bind("DiQiuJieGou_btn", [](NatureGeologyCtrlCorvel& c) { c.ShowView(View::Structure); });
  bind("BanKuaiFenBu_btn", [](NatureGeologyCtrlCorvel& c) { c.ShowView(View::Plates); });
  bind("DeZhenDai_btn", [](NatureGeologyCtrlCorvel& c) { c.ShowView(View::EarthquakeBelts); });
  bind("HuoShanDai_btn", [](NatureGeologyCtrlCorvel& c) { c.ShowView(View::VolcanicBelts); });
  bind("BanKuaiPiaoYi_btn", [](NatureGeologyCtrlCorvel& c) { c.ShowView(View::Drift); });
}

// Applies one row of the table to the globe's parts and then runs the steps particular to the
// view. Choosing the current view again runs those steps again, so the belt blinks or the video
// loads once more.
void NatureGeologyCtrlCorvel::ShowView(View view) {
  struct Parts {
    bool flag, collider, earth002, banKuai, dihe, huoShan, diZhen, drift;
  };
  // The row is picked by the numeric value of the view, so the rows must stay in the order of the
  // View enumerators. A new view needs a row of its own.
  static constexpr Parts kTable[] = {
      {false, false, false, false, true, false, false, false},  // earth structure
      {true, true, true, true, false, false, false, false},     // plates
      {true, true, true, false, false, false, true, false},     // earthquake belts
      {true, true, true, false, false, true, false, false},     // volcanic belts
      {true, true, true, false, false, false, false, true},     // continental drift
  };
  const Parts& p = kTable[static_cast<int>(view)];
  view_ = view;
  // EarthFound and EarthLost read this flag later. The structure row alone clears it, so those
  // events bring the structure model back in that view and leave the other views as they are.
  SetDepthMask(p.flag);
  if (m_SphereCollider) m_SphereCollider->SetEnabled(p.collider);
  UtilityCorvel::SetObjectActive(EarthObj02, p.earth002);
  UtilityCorvel::SetObjectActive(m_BanKuai, p.banKuai);
  // Looked up afresh because the controller stores the animation component of this child, not the
  // object itself.
  UtilityCorvel::SetObjectActive(ChildObject(EarthObj.get(), "dihe"), p.dihe);
  UtilityCorvel::SetObjectActive(m_HuoShan ? m_HuoShan->gameObject() : nullptr, p.huoShan);
  UtilityCorvel::SetObjectActive(m_DiZhen ? m_DiZhen->gameObject() : nullptr, p.diZhen);
  UtilityCorvel::SetObjectActive(m_BanKuaiPiaoYi, p.drift);
  // Leaving the drift view stops a video that is playing, since its screen has just been hidden.
  if (view != View::Drift && m_MediaPlayer && m_MediaPlayer->isPlaying()) m_MediaPlayer->Stop();
  ZiMuManagerCorvel* zimu = ZiMuManagerCorvel::Ins();
  switch (view) {
    case View::Structure:
      ShowDiQiu();
      // Started on the animation's own component, so a StopAllCoroutines on the controller does
      // not end it.
      if (m_DiXinAnimation) m_DiXinAnimation->StartCoroutine(m_DiXinAnimation->ProcAnimation());
      // With no item and false, the caption of the previous view does not stay beside this one.
      if (zimu) zimu->Show(nullptr, false);
      break;
    case View::Plates:
      if (zimu) zimu->Show(nullptr, false);
      break;
    case View::EarthquakeBelts:
      ShowFeatureItem("seismicbelt");
      break;
    case View::VolcanicBelts:
      // The table has already activated the belt's object, so the blink runs on a visible surface.
      if (m_HuoShanCoruscateAnimation) m_HuoShanCoruscateAnimation->Play(nullptr);
      ShowFeatureItem("volcanicbelt");
      break;
    case View::Drift:
      // The drift screen faces the viewer, as the cut-open earth does.
      if (m_BanKuaiPiaoYi && m_LookCamera) m_BanKuaiPiaoYi->transform()->SetRotation(m_LookCamera->rotation());
      PlayVideo();
      ShowFeatureItem("continentaldrift");
      break;
  }
}

// Shows the caption of a view's fixed item. If the set has not arrived or holds no such item, one
// warning is logged and the caption panel is left as it was.
void NatureGeologyCtrlCorvel::ShowFeatureItem(const char* assetName) {
  const ModeItemCorvel* item = FindItem(assetName);
  if (!item) {
    engine::Log::Warning(std::string("NatureGeologyCtrlCorvel: no item named ") + assetName);
    return;
  }
  if (ZiMuManagerCorvel* zimu = ZiMuManagerCorvel::Ins()) zimu->Show(item, true);
}

// Swaps the outer earth for the structure model. It activates the model itself because EarthFound
// and EarthLost call it directly, without going through the table in ShowView.
void NatureGeologyCtrlCorvel::ShowDiQiu() {
  engine::GameObject* dihe = ChildObject(EarthObj.get(), "dihe");
  UtilityCorvel::SetObjectActive(EarthObj02, false);
  if (!dihe) return;
  dihe->SetActive(true);
  // The camera's rotation is copied once per call, so the model does not keep turning with the
  // viewer afterwards.
  if (m_LookCamera) dihe->transform()->SetRotation(m_LookCamera->rotation());
  engine::SceneManager::UnloadUnusedAssets();
  TouchHandlerCorvel::enableTarget(dihe, true);
}

void NatureGeologyCtrlCorvel::PlayVideo() {
  if (!m_MediaPlayer) return;
  // One audio source carries the video's sound, however often the view is chosen.
  if (!videoSound_) videoSound_ = m_MediaPlayer->gameObject()->AddComponent<engine::AudioSource>();
  m_MediaPlayer->SetAudioOutputMode(engine::VideoAudioOutputMode::AudioSource);
  m_MediaPlayer->SetControlledAudioTrackCount(1);
  m_MediaPlayer->EnableAudioTrack(0, true);
  m_MediaPlayer->SetTargetAudioSource(0, videoSound_.get());
  // The callback holds the player and not the controller, since the player is all it needs once
  // the clip arrives.
  engine::Ref<engine::VideoPlayer> player = m_MediaPlayer;
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::VideoClip>(
      "NatureGeologyModels/", "bankuai.mov", [player](engine::VideoClip* clip) {
        // A failed load ends here and leaves the player as it was.
        if (!player || !clip) return;
        player->SetClip(clip);
        // Awake set the source to Url, so it has to be switched before the loaded clip can play.
        player->SetSource(engine::VideoSource::VideoClip);
        player->Prepare();
        player->Stop();
        player->Play();
      }));
}

// Two groups in opposite states: the item display with its close button, and the globe with the
// bar and the right-hand object. Opening one hides the other.
void NatureGeologyCtrlCorvel::enableUIPanel(bool enable) {
  UtilityCorvel::SetObjectActive(uIModelMode, enable);
  UtilityCorvel::SetObjectActive(uIClose, enable);
  UtilityCorvel::SetObjectActive(m_RightObj, !enable);
  UtilityCorvel::SetObjectActive(uIBar, !enable);
  UtilityCorvel::SetObjectActive(EarthObj, !enable);
}

void NatureGeologyCtrlCorvel::EarthFound() {
  UtilityCorvel::SetObjectActive(m_RightObj, true);
  // With the flag clear, as the structure view leaves it, the model is shown again and turned to
  // the camera's present rotation.
  if (!DepthMask()) ShowDiQiu();
}

void NatureGeologyCtrlCorvel::EarthLost() {
  if (!DepthMask()) ShowDiQiu();
}

// Trims the stored name and ignores case, so an item written " SeismicBelt " is found by
// "seismicbelt"; the name passed in is not trimmed. The first match wins. The pointer leads into
// natureGeologyData and must not be kept beyond a replacement of that set.
const ModeItemCorvel* NatureGeologyCtrlCorvel::FindItem(const std::string& name) const {
  if (!natureGeologyData || !natureGeologyData->NatureGeologys) return nullptr;
  for (const ModeItemCorvel& item : *natureGeologyData->NatureGeologys)
    if (engine::EqualsOrdinalIgnoreCase(engine::Trim(item.AssetName.value_or("")), name)) return &item;
  return nullptr;
}

void NatureGeologyCtrlCorvel::showModelByName(const std::string& name) {
  // Stored before the lookup, so the three sound buttons use the picked name even when no item
  // matches it.
  currentTargetName = name;
  const ModeItemCorvel* item = FindItem(name);
  if (!item) {
    engine::Log::Warning("NatureGeologyCtrlCorvel: no item named " + name);
    return;
  }
  if (ZiMuManagerCorvel* zimu = ZiMuManagerCorvel::Ins()) zimu->Show(item, true);
}

// Compares exactly, unlike FindItem, and runs through the whole list, so of two countries with the
// same AssetName the later one counts. The result is empty when the set has not arrived or nothing
// matches.
std::optional<std::string> NatureGeologyCtrlCorvel::GetCountryChineseNameByAssetName(const std::string& name) const {
  std::optional<std::string> found;
  if (!countrySet || !countrySet->Countries) return found;
  for (const auto& c : *countrySet->Countries)
    if (c.AssetName.value_or("") == name) found = c.Chinese;
  return found;
}

// --- the touch handler --------------------------------------------------------------------------

void NatureGeologyTouchHandlerCorvel::Reflect(engine::TypeBuilder<NatureGeologyTouchHandlerCorvel>& t) {
  t.Field("buildingCtrl", &NatureGeologyTouchHandlerCorvel::buildingCtrl);
}

void NatureGeologyTouchHandlerCorvel::Awake() {
  auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>(true);
  if (!handler) return;
  // This slot is assigned and replaces what it held, while OnFound and OnLost below are added to
  // beside other listeners.
  handler->SendTrackableState = engine::OwnedBy<bool>(this, kTrackingTag, [this](bool state) { isTracking = state; });
  handler->OnFound += engine::OwnedBy<std::string>(this, kFoundTag, [this](std::string) {
    // The controller is tested when the event comes, not when the listener is added.
    if (buildingCtrl) buildingCtrl->EarthFound();
  });
  handler->OnLost += engine::OwnedBy<std::string>(this, kLostTag, [this](std::string) {
    if (buildingCtrl) buildingCtrl->EarthLost();
  });
}

void NatureGeologyTouchHandlerCorvel::Start() {
  followCameraTransform = transform();
  resetView();
}

bool NatureGeologyTouchHandlerCorvel::SelectGameObject(engine::Vector2 point, const std::string&, Action) {
  // A touch that lands on any UI element picks nothing behind it. The test uses the first touch's
  // own position, not the point passed in, and is skipped when there is no touch, as with a mouse.
  if (engine::Input::touchCount() > 0) {
    if (auto* es = engine::ui::EventSystem::current()) {
      engine::ui::PointerEventData data(es);
      data.position = engine::Input::GetTouch(0).position;
      std::vector<engine::ui::RaycastResult> hits;
      es->RaycastAll(data, hits);
      if (!hits.empty()) return false;
    }
  }
  if (showView) return false;
  // A successful cast leaves its hit in mHit, which the next line reads.
  if (!CastPickRay(point)) return false;
  engine::GameObject* hit = mHit.collider()->gameObject();
  // The collider sits on a child named "Cube"; its parent carries the name that the data is
  // searched for, so the parent is what gets selected. A "Cube" without a parent gives no
  // selection and returns false.
  if (hit->name() != "Cube") return false;
  selectedTransform = hit->transform()->parent();
  return static_cast<bool>(selectedTransform);
}

void NatureGeologyTouchHandlerCorvel::ShowTarget(Action) {
  // Asks the UI a second time, now about the pointer, before the picked name goes to the
  // controller.
  if (auto* es = engine::ui::EventSystem::current(); es && es->IsPointerOverGameObject()) return;
  if (buildingCtrl && selectedTransform) buildingCtrl->showModelByName(selectedTransform->gameObject()->name());
}

// Dropping the selection means that ShowTarget does nothing until another marker has been picked.
void NatureGeologyTouchHandlerCorvel::HideTarget(Action) {
  showView = false;
  selectedTransform = {};
  targetParent = {};
}

}  // namespace globe
