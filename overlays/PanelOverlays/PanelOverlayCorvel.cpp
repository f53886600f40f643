// The panel overlays' controller and touch handler, made once for each row of PanelOverlays.h.
#include "overlays/PanelOverlays/PanelOverlayCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/ArrayUtilityCorvel.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/ModelLoaderCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/PanelOverlays/PanelOverlays.h"

namespace globe {

namespace {
constexpr uintptr_t kTrackableStateTag = 1;

// Null when the target is not set or carries no loader. Callers treat both cases alike and skip
// the model.
ModelLoaderCorvel* LoaderOf(const engine::Ref<engine::Transform>& target) {
  return target ? target->GetComponent<ModelLoaderCorvel>() : nullptr;
}
}  // namespace

// --- SeaAnimalsRow -------------------------------------------------------------------------------

std::string SeaAnimalsRow::DetailId(int id, const std::string& assetName) {
  // Ids up to 9 get a leading zero: 7 with the name Whale gives 07_Whale, 12 gives 12_Whale.
  return engine::Format(id <= 9 ? "0{0}_{1}" : "{0}_{1}", id, assetName);
}

std::string SeaAnimalsRow::DetailGroup(const std::string& detailId) {
  // The id 07_Whale gives the group SeaAnimalsModels/07_Whale/, with the slash at the end.
  // ShowTarget passes this group and the same id to the loader.
  return engine::Format("SeaAnimalsModels/{0}/", detailId);
}

// --- controller --------------------------------------------------------------------------------

template <class Row>
void PanelOverlayCtrlCorvel<Row>::Reflect(engine::TypeBuilder<PanelOverlayCtrlCorvel>& t) {
  t.Field("earthObject", &PanelOverlayCtrlCorvel::earthObject)
      .Field("uIBar", &PanelOverlayCtrlCorvel::uIBar)
      .Field("uIClose", &PanelOverlayCtrlCorvel::uIClose)
      .Field("m_ModelItemPanel", &PanelOverlayCtrlCorvel::m_ModelItemPanel)
      .Field("touchHandler", &PanelOverlayCtrlCorvel::touchHandler);
  // Only rows whose detail is a picture bind the image field. For the others m_Image is not filled
  // through this table.
  if constexpr (Row::Detail == PanelOverlayDetail::Picture) t.Field("m_Image", &PanelOverlayCtrlCorvel::m_Image);
}

template <class Row>
void PanelOverlayCtrlCorvel<Row>::Awake() {
  UICtrlStartup();
  moduleCateogry = Row::Category;
  // LoadOnStart decides whether the content is requested here or in Start, so it is requested once
  // in either case.
  if (!Row::LoadOnStart) LoadContent();
}

template <class Row>
void PanelOverlayCtrlCorvel<Row>::Start() {
  if (Row::LoadOnStart) LoadContent();
  RegisterEvents();
}

template <class Row>
void PanelOverlayCtrlCorvel<Row>::OnDestroy() {
  // The picture is given up together with the controller that loaded it.
  picture_.Release();
}

// Starts the record set and the globe hand-over and subscribes to the tracking state. The results
// can come in any order and after the controller is gone, so each callback checks its reference
// first.
template <class Row>
void PanelOverlayCtrlCorvel<Row>::LoadContent() {
  engine::Ref<PanelOverlayCtrlCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<Set>(Row::DataGroup, Row::SetFile, [self](const std::optional<Set>& set) {
    if (self) self->OnRecordSet(set);
  }));
  HandOverGlobe(Row::ModelGroup, [self](engine::GameObject* earth) {
    if (self) self->earthObject = earth;
  });
  if (auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>()) {
    handler->SendTrackableState =
        engine::OwnedBy<bool>(this, kTrackableStateTag, [self](bool status) {
          if (self) self->onTrackableState(status);
        });
  }
}

template <class Row>
void PanelOverlayCtrlCorvel<Row>::OnRecordSet(const std::optional<Set>& set) {
  // Set even when the set came back empty. ShowModelByName can then tell a set still on its way
  // from one that lacks the item.
  setArrived_ = true;
  recordSet_ = set;
  if (!set || !Row::Items(*set)) return;
  // An item without a name is only reported and stays in the set. It cannot be found later,
  // because FindRecord refuses an empty name.
  for (const Item& item : *Row::Items(*set))
    if (TextOf(item.AssetName).empty())
      engine::Log::Warning(engine::Format("{0}: item {1} has no AssetName; skipped", Row::CtrlName, item.id));
}

template <class Row>
auto PanelOverlayCtrlCorvel<Row>::FindRecord(const std::string& name) const -> const Item* {
  // Covers a set that has not arrived, a set without items and an empty name, so callers need just
  // one null check.
  if (!recordSet_ || !Row::Items(*recordSet_) || name.empty()) return nullptr;
  // The result refers to an item of recordSet_, so use it at once and do not keep it beyond the
  // next OnRecordSet.
  return ArrayUtilityCorvel::FindItem(*Row::Items(*recordSet_),
                                      [&](const Item& item) { return TextOf(item.AssetName) == name; });
}

template <class Row>
void PanelOverlayCtrlCorvel<Row>::RegisterEvents() {
  auto* registry = GetComponent<ButtonControllerCorvel>();
  if (!registry) return;
  engine::Ref<PanelOverlayCtrlCorvel> self(this);
  // Each handler runs only while the controller lives; the registry goes with the same object.
  auto bind = [&](const char* name, void (*fn)(PanelOverlayCtrlCorvel&)) {
    // Handlers are plain function pointers, so the lambdas below cannot capture anything and get
    // the controller as their argument.
    registry->RegisterListenEvent(name, [self, fn](engine::GameObject*) {
      if (self) fn(*self);
    });
  };
  // Undoes what ShowTarget set up: HideTarget drops the model and allows picking again, the globe
  // and the bar return, and the sound stops.
  bind("UIClose", [](PanelOverlayCtrlCorvel& c) {
    if (c.touchHandler) c.touchHandler->HideTarget(nullptr);
    c.EnableUIPanel(false);
    AudioManagerCorvel::StopAllClips();
  });
  bind("GetBack", [](PanelOverlayCtrlCorvel&) {
    AudioManagerCorvel::StopAllClips();
    SceneListManagerCorvel::SceneTo("DownloadManager");
  });
  // The three voice buttons differ only in the folder argument: cn, en or ps. Each stops what is
  // playing first, so voices do not overlap, and uses the name last given to ShowModelByName.
  bind("chineseBtn", [](PanelOverlayCtrlCorvel& c) {
    AudioManagerCorvel::StopAllClips();
    c.PlayAudio("cn", c.currentTargetName + Row::ClipExtension, nullptr);
  });
  bind("englishBtn", [](PanelOverlayCtrlCorvel& c) {
    AudioManagerCorvel::StopAllClips();
    c.PlayAudio("en", c.currentTargetName + Row::ClipExtension, nullptr);
  });
  bind("voicBtn", [](PanelOverlayCtrlCorvel& c) {
    AudioManagerCorvel::StopAllClips();
    c.PlayAudio("ps", c.currentTargetName + Row::ClipExtension, nullptr);
  });
}

template <class Row>
void PanelOverlayCtrlCorvel<Row>::EnableUIPanel(bool enable) {
  // Two groups are switched against each other: the globe and the bar are visible while the item
  // panel and the close button are hidden, and the reverse.
  UtilityCorvel::SetObjectActive(earthObject, !enable);
  if (m_ModelItemPanel) UtilityCorvel::SetObjectActive(m_ModelItemPanel->gameObject(), enable);
  UtilityCorvel::SetObjectActive(uIBar, !enable);
  UtilityCorvel::SetObjectActive(uIClose, enable);
  if (!enable) picture_.Close(m_Image.get());
}

template <class Row>
void PanelOverlayCtrlCorvel<Row>::ShowModelByName(const std::string& name) {
  // Stored before the early returns, so the voice buttons refer to the picked object even when no
  // record is found for it.
  currentTargetName = name;
  if (!setArrived_) {
    engine::Log::Warning(engine::Format("{0}: the record set has not arrived; {1} shows no record", Row::CtrlName, name));
    return;
  }
  if constexpr (Row::Detail == PanelOverlayDetail::Picture) {
    // The old picture is taken off the image before the unload, since assets still in use would
    // not be freed by it.
    picture_.Clear(m_Image.get());
    engine::SceneManager::UnloadUnusedAssets();
  }
  const Item* item = FindRecord(name);
  // The panel opened by ShowTarget stays open in this case, but no new data is set and the opening
  // clips are not played.
  if (!item) {
    engine::Log::Warning(engine::Format("{0}: no item named {1}", Row::CtrlName, name));
    return;
  }
  engine::Log::Info(engine::Format("{0}: {1}, id {2}", Row::CtrlName, name, item->id));
  if (m_ModelItemPanel) m_ModelItemPanel->SetData(*item);
  if constexpr (Row::Detail == PanelOverlayDetail::Picture) {
    picture_.Load(*this, m_Image, Row::PictureGroup, TextOf(item->AssetName) + ".png");
  }
  PlayOpening(name, 0);
}

template <class Row>
void PanelOverlayCtrlCorvel<Row>::PlayOpening(std::string name, size_t step) {
  // Ends the chain. With two entries in Opening, steps 0 and 1 play a clip each and step 2 returns
  // here. An empty Opening plays nothing.
  if (step >= Row::Opening.size()) return;
  engine::Ref<PanelOverlayCtrlCorvel> self(this);
  // Built before the capture below moves name away. Afterwards name can no longer be relied on in
  // this function.
  const std::string clip = name + Row::ClipExtension;
  // The next step starts from this clip's callback and not from a loop, so the clips play one
  // after another.
  PlayAudio(Row::Opening[step], clip, [self, name = std::move(name), step] {
    if (self) self->PlayOpening(name, step + 1);
  });
}

// --- touch handler -----------------------------------------------------------------------------

template <class Row>
void PanelOverlayTouchHandlerCorvel<Row>::Reflect(engine::TypeBuilder<PanelOverlayTouchHandlerCorvel>& t) {
  // The field name comes from the row, so each overlay's scene data can call the controller by its
  // own name.
  t.Field(Row::CtrlField, &PanelOverlayTouchHandlerCorvel::ctrl);
}

template <class Row>
bool PanelOverlayTouchHandlerCorvel<Row>::SelectGameObject(engine::Vector2 point, const std::string&, Action) {
  // While a detail view is open nothing else can be picked. HideTarget lifts this again.
  if (showView) return false;
  if (!CastPickRay(point)) return false;
  engine::GameObject* hit = mHit.collider()->gameObject();
  // Objects hit without the row's tag are refused, and selectedTransform then keeps its earlier
  // value.
  if (!hit->CompareTag(Row::Tag)) return false;
  selectedTransform = hit->transform();
  return true;
}

template <class Row>
void PanelOverlayTouchHandlerCorvel<Row>::ShowTarget(Action) {
  resetView();
  // Without a selection the name is empty, FindRecord finds nothing and no model is loaded.
  const std::string name = selectedTransform ? selectedTransform->gameObject()->name() : std::string();
  if (ctrl) {
    // The panel is made visible before it is filled.
    ctrl->EnableUIPanel(true);
    ctrl->ShowModelByName(name);
  }
  if constexpr (Row::Detail == PanelOverlayDetail::Model) {
    const auto* item = ctrl ? ctrl->FindRecord(name) : nullptr;
    ModelLoaderCorvel* loader = LoaderOf(tragetObject);
    // Needs both the record, whose id is part of the model's name, and a loader on the target
    // object. If either is absent the panel opens without a model.
    if (item && loader) {
      const std::string id = Row::DetailId(item->id, name);
      engine::Ref<PanelOverlayTouchHandlerCorvel> self(this);
      loader->DynamicLoadModelInAssetBundleById(Row::DetailGroup(id), id, [self](engine::GameObject* model) {
        if (self) self->OnModelArrived(model);
      });
    }
  }
  // Set whether or not a record or model was found, because the panel is open either way and has
  // to be closed through HideTarget.
  showView = true;
}

template <class Row>
void PanelOverlayTouchHandlerCorvel<Row>::OnModelArrived(engine::GameObject* model) {
  if constexpr (Row::Detail == PanelOverlayDetail::Model) {
    // Whatever rotation the model was stored with, it shows turned about its vertical axis.
    model->transform()->SetLocalRotation(engine::Quaternion::Euler(0, Row::DetailYaw, 0));
    model->transform()->SetLocalPosition(engine::Vector3::zero());
    // Fitted last, after the rotation and position have been set.
    FitDetailModel(model, Row::Fit);
  }
}

template <class Row>
void PanelOverlayTouchHandlerCorvel<Row>::HideTarget(Action) {
  showView = false;
  // Also cancels a model load still running, so no model arrives after the view closed.
  if (ModelLoaderCorvel* loader = LoaderOf(tragetObject)) loader->DestroyModel();
  // Forgotten so that a later ShowTarget cannot reuse the name of an object from the closed view.
  selectedTransform = nullptr;
  targetParent = nullptr;
}

// The template bodies are in this .cpp, so other translation units can link only against the rows
// instantiated here. A new row needs both lines, one for the controller and one for the touch
// handler.
template class PanelOverlayCtrlCorvel<FamousPeopleRow>;
template class PanelOverlayTouchHandlerCorvel<FamousPeopleRow>;
template class PanelOverlayCtrlCorvel<UniversitiesRow>;
template class PanelOverlayTouchHandlerCorvel<UniversitiesRow>;
template class PanelOverlayCtrlCorvel<SeaAnimalsRow>;
template class PanelOverlayTouchHandlerCorvel<SeaAnimalsRow>;

}  // namespace globe
