// NatureGeologyCtrlCorvel: the controller of the nature-geology overlay (scene "NatureGeology"),
// five views of the earth chosen with the feature buttons, and NatureGeologyTouchHandlerCorvel,
// its touch handler on the follower camera.
//
// The views and the parts of the globe each shows (on = active; the globe's sphere collider
// enabled); the view flag is GlobalScriptCorvel::m_ISDepthMask:
//   view               flag   collider Earth002 BanKuai dihe  HuoShan DiZhen bankuaipiaoyi
//   earth structure    false  off      off      off     on    off     off    off
//   plates             true   on       on       on      off   off     off    off
//   earthquake belts   true   on       on       off     off   off     on     off
//   volcanic belts     true   on       on       off     off   on      off    off
//   continental drift  true   on       on       off     off   off     off    on
// Every view but the drift stops a playing video. Structure plays the cut-open earth (facing the
// camera, its sequence once per visit) and hides the subtitle panel; plates hides it; the belt and
// drift views show their item ("seismicbelt", "volcanicbelt", "continentaldrift") in it with
// narration; volcanic belts blink; drift plays "NatureGeologyModels/bankuai.mov" once, its picture
// on the drift object's renderer and its sound through one audio source of the player's object.
// The overlay opens on the plates view once the globe has loaded.
//
// A tap on a marker (a collider named "Cube" whose parent is named after an item's AssetName)
// shows its item in the subtitle panel. Content that is missing (the globe, the item set, an item,
// a globe child) leaves the views without it; nothing is read past its end.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/video/VideoPlayer.h"
#include "frame/config/CountrySetCorvel.h"
#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/NatureGeology/GeologyAnimationsCorvel.h"
#include "overlays/base/TouchHandlerCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

class NatureGeologyTouchHandlerCorvel;

class NatureGeologyCtrlCorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("NatureGeologyCtrlCorvel")
  static void Reflect(engine::TypeBuilder<NatureGeologyCtrlCorvel>& t);

  enum class View { Structure, Plates, EarthquakeBelts, VolcanicBelts, Drift };

  engine::Ref<engine::Transform> m_LookCamera;
  engine::Ref<engine::GameObject> EarthObj;
  engine::Ref<engine::SphereCollider> m_SphereCollider;
  engine::Ref<engine::GameObject> EarthObj02;
  engine::Ref<DiXinAnimationCorvel> m_DiXinAnimation;
  engine::Ref<engine::GameObject> m_BanKuai;
  engine::Ref<engine::GameObject> m_BanKuaiPiaoYi;
  engine::Ref<engine::VideoPlayer> m_MediaPlayer;
  std::vector<engine::Ref<engine::Material>> m_DiZhenMaterials;
  std::vector<engine::Ref<engine::Material>> m_HuoShanMaterials;
  engine::Ref<engine::MeshRenderer> m_HuoShan;
  engine::Ref<CoruscateAnimationCorvel> m_HuoShanCoruscateAnimation;
  engine::Ref<engine::MeshRenderer> m_DiZhen;
  engine::Ref<NatureGeologyTouchHandlerCorvel> touchHandler;
  engine::Ref<engine::GameObject> uIBar;
  engine::Ref<engine::GameObject> uIModelMode;
  engine::Ref<engine::GameObject> uIClose;
  engine::Ref<engine::GameObject> m_RightObj;
  std::string countryName;
  std::optional<NatureGeologySetCorvel> natureGeologyData;
  std::optional<CountrySetCorvel> countrySet;

  void Awake() override;
  void Start() override;

  void ShowView(View view);
  void ShowDiQiu();
  void PlayVideo();
  void enableUIPanel(bool enable);
  void EarthFound();
  void EarthLost();
  void showModelByName(const std::string& name);
  // The Chinese name of the last country record with this AssetName; none without one.
  std::optional<std::string> GetCountryChineseNameByAssetName(const std::string& name) const;
  // The item whose trimmed AssetName equals name ignoring case, or null.
  const ModeItemCorvel* FindItem(const std::string& name) const;
  // The current view (the plates view before the globe has loaded).
  View view() const { return view_; }

 private:
  void OnGlobe(engine::GameObject* earth);
  void RegisterButtons();
  void ShowFeatureItem(const char* assetName);
  static bool DepthMask();
  static void SetDepthMask(bool on);

  View view_ = View::Plates;
  engine::Ref<engine::AudioSource> videoSound_;
};

class NatureGeologyTouchHandlerCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("NatureGeologyTouchHandlerCorvel")
  static void Reflect(engine::TypeBuilder<NatureGeologyTouchHandlerCorvel>& t);

  engine::Ref<NatureGeologyCtrlCorvel> buildingCtrl;
  bool isTracking = false;

  void Awake() override;
  void Start() override;
  void ShowTarget(Action func) override;
  void HideTarget(Action func) override;
  bool SelectGameObject(engine::Vector2 point, const std::string& tagName, Action func) override;
};

}  // namespace globe
