// TemplateCtrlCorvel and TemplateTouchCorvel: the controller and touch handler of the template
// overlays, the family of globe overlays that show a picked marker's detail model (dinosaurs,
// spacecraft, satellites, ...). Each member is a row of values (TemplateOverlayRow) and two thin classes that
// register under the member's own names and hand their row over:
//
//   inline constexpr TemplateOverlayRow kAerospaceRow{.category = "Aerospace", ...};
//   class AerospaceCtrlCorvel
//       : public TemplateCtrlOf<kAerospaceRow, AerospaceSetCorvel, &AerospaceSetCorvel::Aerospaces> {...};
//   class AerospaceTouchCorvel : public TemplateTouchOf<kAerospaceRow> {...};
//
// The road of a visit, what the row decides in brackets. The controller's creation runs the root
// start-up, loads the item set [dataGroup + dataFile] into ItemMap by AssetName and hands the
// globe of [globeGroup] over, so the overlay opens in 3-D mode; the part of the globe that the
// detail view hides is the instance or its child [globePart]. At start the controller finds the
// touch handler and "Bar", [followsTracking: takes over the handler's tracking-state event] and
// registers its buttons. A tap picks a marker: the hit collider on [pickLayer] and/or carrying
// [pickTag] ([pickTestsUI]: not behind a collider of the "UI" layer); the picked object is the
// collider's object or [pickParent] its parent. ShowTarget hides blackMask, switches the follower
// camera on, opens the detail view (enableUIPanel; EnableUIPanel is the same switch where
// [overridesEnableUIPanel], else the root's empty one), fills the panel and plays [onOpen] (a chain: each clip starts
// when the one before has played to its end), and loads the detail model of the id [detailId]
// from the group [detailGroup] into the follower camera's target; the model that arrives is
// fitted [fit, addCollider] and [enableAnimation] gets its animation enabled. "UIClose" closes:
// the model goes, blackMask shows, [hidesPickedWhenUntracked: while the globe is not tracked the
// picked marker's renderers and colliders go off], all clips stop and the scene's audioSource
// stops. The language buttons replay [chinese], [english], [summary]; "GetBack" returns to the
// overlay catalogue.
//
// Stale arrivals: a detail model loaded for a view that has closed, or for a pick that is no
// longer the one shown, is dropped and never fitted (HideTarget cancels the loads still running,
// and each arrival checks its pick), so the stage never holds two models or the wrong one. A
// narration chain dies with StopAllClips, which every button runs first.
//
// Content that breaks the rules is skipped with one log line: an item without AssetName, a
// second item of one AssetName (the first wins), a picked marker without a record (the view opens
// with the panel unchanged and no narration), a pick that gives no detail-model id (no model).
//
// Registered as "TemplateCtrlCorvel" (earthObj, uIClose, uIModelMode, additionalList,
// m_ModelItemPanel, audioSource) and "TemplateTouchCorvel" (the base's fields, followerCamera,
// blackMask). Main loop only.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/config/ModeItemCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/TouchHandlerCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

// A narration clip of the overlay's "{category}Audios/{lang}/" groups: the item's asset name
// plus extension. An empty lang is no clip.
struct NarrationClip {
  const char* lang = "";
  const char* extension = ".ogg";
};

// How the picked object names its detail model's id.
enum class DetailIdRule {
  ParentName,      // the picked object's parent's name
  FirstChildName,  // the picked object's first child's name
  PrefixedName,    // idPrefix + the picked object's name
};

struct TemplateOverlayRow {
  // --- controller ---
  const char* category;    // moduleCateogry, prefix of the narration groups
  const char* dataGroup;   // the item set's group and file
  const char* dataFile;
  const char* globeGroup;  // "TargetModels/Earth.prefab" comes from here
  const char* globePart;   // the child of the globe the detail view hides; "" the whole globe
  const char* globeLog;    // the load-time step logged after the hand-over; "" none
  const char* setLog;      // logged when the item set arrives; "" none
  bool followsTracking;    // the tracking state reaches the controller (additionalList, isFoundTracker)
  std::array<NarrationClip, 3> onOpen;  // played in turn when a detail opens
  NarrationClip chinese, english, summary;  // "chineseBtn", "englishBtn", "voicBtn"
  bool plainChineseTitle;  // the panel's Chinese title shows the plain Chinese name
  bool overridesEnableUIPanel;  // EnableUIPanel is the view switch (else the root's, which does nothing)
  // --- touch handler ---
  const char* pickLayer;  // the hit collider's layer; "" any
  const char* pickTag;    // the hit collider's tag; "" any
  bool pickTestsUI;       // a point over a collider of the "UI" layer picks nothing
  bool pickParent;        // the picked object is the collider's parent (else the collider's own)
  DetailIdRule detailId;
  const char* idPrefix;     // for PrefixedName
  const char* detailGroup;  // the detail model's group, "{0}" the id
  TouchHandlerCorvel::FitFactors fit;
  bool addCollider;      // the fitted model gets a box collider when it has none
  bool enableAnimation;  // the fitted model's animation component is enabled
  bool hidesPickedWhenUntracked;  // closing while the globe is not tracked hides the picked item
};

class TemplateTouchCorvel;

class TemplateCtrlCorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("TemplateCtrlCorvel")
  static void Reflect(engine::TypeBuilder<TemplateCtrlCorvel>& t);

  engine::Ref<TemplateTouchCorvel> aerospaceTouch;
  engine::Ref<engine::GameObject> uIBar;
  engine::Ref<engine::GameObject> uIClose;
  engine::Ref<engine::GameObject> uIModelMode;
  engine::Ref<engine::AudioSource> audioSource;  // the scene's own sound, stopped by "UIClose"
  std::vector<engine::Ref<engine::GameObject>> additionalList;
  bool isBuilding = true;
  bool isFoundTracker = false;
  engine::Ref<ModeItemPanelCorvel> m_ModelItemPanel;

  // The member's row of the family table.
  virtual const TemplateOverlayRow& Row() const = 0;

  void Awake() override;
  void Start() override;

  // Switches between the globe view and the detail view; the touch handler and "UIClose" call
  // this twin, and EnableUIPanel does the same where the row says it overrides the root's.
  void enableUIPanel(bool enable);
  void EnableUIPanel(bool enable) override;
  // Fills the panel for the item named name and plays the row's narration on open.
  void ShowModelByName(const std::string& name) override;
  void onTrackableState(bool status);

  // The item of an asset name, or null.
  const ModeItemCorvel* FindItem(const std::string& assetName) const;
  // The globe instance (earthObj is the part the detail view hides).
  engine::GameObject* earth() const { return globe.get(); }
  engine::GameObject* hiddenPart() const { return earthObj.get(); }

 protected:
  // Starts the load of the row's item set; members call LoadItemSet with their record type.
  virtual void StartItemSetLoad() = 0;
  template <typename Set, auto Items>
  void LoadItemSet();

 private:
  void OnItems(const std::vector<ModeItemCorvel>* items);
  void OnGlobe(engine::GameObject* instance, double startTime);
  void RegisterButtons();
  void Replay(const NarrationClip& clip);
  void enableAdditional(bool status);
  // Plays the clips of chain from index on, each after the one before has played.
  void PlayChain(std::string name, const std::array<NarrationClip, 3>& chain, size_t index);

  engine::Ref<engine::GameObject> earthObj;
  engine::Ref<engine::GameObject> globe;
  std::map<std::string, ModeItemCorvel> ItemMap;
};

class TemplateTouchCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("TemplateTouchCorvel")
  static void Reflect(engine::TypeBuilder<TemplateTouchCorvel>& t);

  engine::Ref<engine::Camera> followerCamera;
  engine::Ref<engine::GameObject> blackMask;  // shown in the globe view, hidden in the detail view

  virtual const TemplateOverlayRow& Row() const = 0;

  void Start() override;
  void ShowTarget(Action func) override;
  void HideTarget(Action func) override;
  bool SelectGameObject(engine::Vector2 point, const std::string& tagName, Action func) override;
  // Switches the follower camera on or off (nothing in the overlays calls it).
  void SetFollowerCameraAndBackMash(bool on);

  // The detail-model id of a picked object by the row's rule; "" when it gives none.
  std::string DetailIdOf(engine::Transform* picked) const;

 private:
  void OnModelArrived(engine::GameObject* model, int pick);

  engine::Ref<TemplateCtrlCorvel> aerospaceCtrl;
  int shownPick = 0;  // counts the detail views opened; an arrival names the one it was loaded for
};

// A member's controller and touch handler: the template with the member's row and item set (the
// record type and its array of items).
template <const TemplateOverlayRow& R, typename Set, auto Items>
class TemplateCtrlOf : public TemplateCtrlCorvel {
 public:
  const TemplateOverlayRow& Row() const override { return R; }

 protected:
  void StartItemSetLoad() override { LoadItemSet<Set, Items>(); }
};

template <const TemplateOverlayRow& R>
class TemplateTouchOf : public TemplateTouchCorvel {
 public:
  const TemplateOverlayRow& Row() const override { return R; }
};

template <typename Set, auto Items>
void TemplateCtrlCorvel::LoadItemSet() {
  engine::Ref<TemplateCtrlCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<Set>(Row().dataGroup, Row().dataFile,
                                                     [self](const std::optional<Set>& set) {
                                                       if (!self) return;
                                                       self->OnItems(set && ((*set).*Items) ? &*((*set).*Items) : nullptr);
                                                     }));
}

}  // namespace globe
