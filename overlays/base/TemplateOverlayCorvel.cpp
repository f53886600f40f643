/*
 * Runs a globe overlay whose variations come from a data row. TemplateCtrlCorvel holds the globe,
 * items, panels and narration; TemplateTouchCorvel handles the pick and the detail model.
 * SelectGameObject stores the picked transform, ShowTarget opens the detail view for it through
 * the controller and the model loader, and HideTarget closes it again. Globe, model and audio
 * callbacks can come later, so they hold a Ref to their component and test it before acting.
 */
#include "overlays/base/TemplateOverlayCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/anim/Animation.h"
#include "engine/core/Format.h"
#include "engine/scene/Codecs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Find.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/ModelLoaderCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilityCorvel.h"

namespace globe {

namespace {
constexpr uintptr_t kTrackableStateTag = 1;

std::string ClipName(const std::string& name, const NarrationClip& clip) { return name + clip.extension; }
}  // namespace

// The language buttons replay one clip of the shown item.
void TemplateCtrlCorvel::Replay(const NarrationClip& clip) {
  // Stops the clips first so that the replay does not overlap them. With no callback given,
  // nothing follows this one clip.
  AudioManagerCorvel::StopAllClips();
  PlayAudio(clip.lang, ClipName(currentTargetName, clip), nullptr);
}

// --- controller ---

void TemplateCtrlCorvel::Reflect(engine::TypeBuilder<TemplateCtrlCorvel>& t) {
  t.Field("earthObj", &TemplateCtrlCorvel::earthObj)
      .Field("uIClose", &TemplateCtrlCorvel::uIClose)
      .Field("uIModelMode", &TemplateCtrlCorvel::uIModelMode)
      .Field("audioSource", &TemplateCtrlCorvel::audioSource)
      .Field("additionalList", &TemplateCtrlCorvel::additionalList)
      .Field("m_ModelItemPanel", &TemplateCtrlCorvel::m_ModelItemPanel);
}

void TemplateCtrlCorvel::Awake() {
  UICtrlStartup();
  moduleCateogry = Row().category;
  StartItemSetLoad();
  engine::Ref<TemplateCtrlCorvel> self(this);
  // Taken before the hand-over is requested, so OnGlobe receives the moment the wait began.
  const double started = engine::Time::realtimeSinceStartupAsDouble();
  HandOverGlobe(Row().globeGroup, [self, started](engine::GameObject* instance) {
    if (self) self->OnGlobe(instance, started);
  });
}

void TemplateCtrlCorvel::OnGlobe(engine::GameObject* instance, double startTime) {
  globe = instance;
  earthObj = instance;
  // The row's strings are C strings, so * tests for a non-empty one. Without a part name earthObj
  // is the whole globe; with a name that is not found it becomes empty, and globe still holds the
  // root.
  if (*Row().globePart) {
    engine::Transform* part = instance->transform()->Find(Row().globePart);
    if (!part) engine::Log::Warning(engine::Format("{0}: the globe has no part {1}", TypeName(), Row().globePart));
    earthObj = part ? part->gameObject() : nullptr;
  }
  if (*Row().globeLog) DebugLog(Row().globeLog, startTime);
}

// Builds the lookup by AssetName. ShowTarget searches it with the name of the picked object, so
// the two names must match exactly.
void TemplateCtrlCorvel::OnItems(const std::vector<ModeItemCorvel>* items) {
  if (*Row().setLog) engine::Log::Info(Row().setLog);
  if (!items) return;
  for (const ModeItemCorvel& item : *items) {
    const std::string name = TextOf(item.AssetName);
    if (name.empty()) {
      // emplace leaves an existing entry alone, so the order of the items decides which of two
      // equal names is kept.
      engine::Log::Warning(engine::Format("{0}: item {1} has no AssetName; skipped", TypeName(), item.id));
    } else if (!ItemMap.emplace(name, item).second) {
      engine::Log::Warning(engine::Format("{0}: a second item named {1}; the first is kept", TypeName(), name));
    }
  }
}

// The result points into ItemMap and is valid only while that entry stays there.
const ModeItemCorvel* TemplateCtrlCorvel::FindItem(const std::string& assetName) const {
  auto it = ItemMap.find(assetName);
  return it == ItemMap.end() ? nullptr : &it->second;
}

void TemplateCtrlCorvel::Start() {
  aerospaceTouch = engine::FindObjectOfType<TemplateTouchCorvel>();
  engine::Transform* bar = transform()->Find("Bar");
  uIBar = bar ? bar->gameObject() : nullptr;
  isBuilding = true;
  isFoundTracker = false;
  if (Row().followsTracking) {
    if (auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>()) {
      // The lambda holds a plain this, unlike the Ref callbacks elsewhere; the controller is named
      // to OwnedBy as its owner instead.
      handler->SendTrackableState =
          engine::OwnedBy<bool>(this, kTrackableStateTag, [this](bool status) { onTrackableState(status); });
    }
  }
  RegisterButtons();
}

void TemplateCtrlCorvel::RegisterButtons() {
  auto* registry = GetComponent<ButtonControllerCorvel>();
  // Without a registry on this same object no button is bound.
  if (!registry) return;
  engine::Ref<TemplateCtrlCorvel> self(this);
  // Each handler runs only while the controller lives; the registry goes with the same object.
  auto bind = [&](const char* name, void (*fn)(TemplateCtrlCorvel&)) {
    registry->RegisterListenEvent(name, [self, fn](engine::GameObject*) {
      if (self) fn(*self);
    });
  };
  // bind takes a plain function pointer, so these handlers cannot capture anything and reach the
  // controller through c.
  bind("UIClose", [](TemplateCtrlCorvel& c) {
    if (c.aerospaceTouch) c.aerospaceTouch->HideTarget(nullptr);
    c.enableUIPanel(false);
    AudioManagerCorvel::StopAllClips();
    // This source is the controller's own field and is stopped in addition to the audio manager's
    // clips.
    if (c.audioSource && c.audioSource->isPlaying()) c.audioSource->Stop();
  });
  bind("GetBack", [](TemplateCtrlCorvel&) {
    AudioManagerCorvel::StopAllClips();
    SceneListManagerCorvel::SceneTo("DownloadManager");
  });
  // The three replay buttons use currentTargetName, the name last given to ShowModelByName, and
  // differ only in the row's clip.
  bind("chineseBtn", [](TemplateCtrlCorvel& c) { c.Replay(c.Row().chinese); });
  bind("englishBtn", [](TemplateCtrlCorvel& c) { c.Replay(c.Row().english); });
  bind("voicBtn", [](TemplateCtrlCorvel& c) { c.Replay(c.Row().summary); });
}

// The row decides between this overlay's panel switch and the base class's. ShowTarget and the
// UIClose button call enableUIPanel directly and so bypass that choice.
void TemplateCtrlCorvel::EnableUIPanel(bool enable) {
  if (Row().overridesEnableUIPanel) enableUIPanel(enable);
  else UICtrlCorvel::EnableUIPanel(enable);
}

// True means the detail view: uIModelMode and uIClose go on, the globe and the bar go off; false
// does the reverse. uIModelMode takes part only once isBuilding is set, which Start does.
void TemplateCtrlCorvel::enableUIPanel(bool enable) {
  if (isBuilding) UtilityCorvel::SetObjectActive(uIModelMode, enable);
  UtilityCorvel::SetObjectActive(earthObj, !enable);
  UtilityCorvel::SetObjectActive(uIClose, enable);
  UtilityCorvel::SetObjectActive(uIBar, !enable);
}

void TemplateCtrlCorvel::ShowModelByName(const std::string& name) {
  // Stored before the lookup, so the replay buttons follow the new name even when no item is
  // found. In that case the panel keeps its content and no narration starts.
  currentTargetName = name;
  const ModeItemCorvel* item = FindItem(name);
  if (!item) {
    engine::Log::Warning(engine::Format("{0}: no item named {1}", TypeName(), name));
    return;
  }
  if (m_ModelItemPanel) {
    m_ModelItemPanel->SetData(*item);
    // Follows SetData so that the plain text is what remains in the title.
    if (Row().plainChineseTitle && m_ModelItemPanel->m_Title_CH) m_ModelItemPanel->m_Title_CH->SetText(TextOf(item->Chinese));
  }
  PlayChain(name, Row().onOpen, 0);
}

// Plays the clips one after another, each callback starting the next index. It ends after three
// clips or at the first entry with an empty lang: with two entries filled, 0 and 1 play and index
// 2 returns.
void TemplateCtrlCorvel::PlayChain(std::string name, const std::array<NarrationClip, 3>& chain, size_t index) {
  if (index >= chain.size() || !*chain[index].lang) return;
  engine::Ref<TemplateCtrlCorvel> self(this);
  const NarrationClip& clip = chain[index];
  // The callback copies name but keeps chain by reference, so the row's array must outlive the
  // narration.
  PlayAudio(clip.lang, ClipName(name, clip), [self, name, &chain, index] {
    if (self) self->PlayChain(name, chain, index + 1);
  });
}

void TemplateCtrlCorvel::onTrackableState(bool status) {
  // Kept for TemplateTouchCorvel, whose HideTarget reads it.
  isFoundTracker = status;
  enableAdditional(status);
}

void TemplateCtrlCorvel::enableAdditional(bool status) {
  for (auto& object : additionalList) UtilityCorvel::SetObjectActive(object, status);
}

// --- touch handler ---

void TemplateTouchCorvel::Reflect(engine::TypeBuilder<TemplateTouchCorvel>& t) {
  t.Field("followerCamera", &TemplateTouchCorvel::followerCamera).Field("blackMask", &TemplateTouchCorvel::blackMask);
}

void TemplateTouchCorvel::Start() {
  // The follower camera stays off until ShowTarget opens a detail view.
  if (followerCamera) followerCamera->SetEnabled(false);
  followCameraTransform = transform();
  aerospaceCtrl = engine::FindObjectOfType<TemplateCtrlCorvel>();
  resetView();
}

void TemplateTouchCorvel::SetFollowerCameraAndBackMash(bool on) {
  if (followerCamera) followerCamera->SetEnabled(on);
}

// Passes the hit through the row's filters and changes selectedTransform only when all of them
// accept it. While a detail view is open every pick is refused.
bool TemplateTouchCorvel::SelectGameObject(engine::Vector2 point, const std::string&, Action) {
  const TemplateOverlayRow& row = Row();
  if (showView || (row.pickTestsUI && isHitUI(point))) return false;
  if (!CastPickRay(point)) return false;
  engine::GameObject* hit = mHit.collider()->gameObject();
  // An empty pickLayer or pickTag turns its test off. Both look at the object that was hit, even
  // when pickParent makes its parent the selection.
  if (*row.pickLayer && hit->layer() != engine::LayerMask::NameToLayer(row.pickLayer)) return false;
  if (*row.pickTag && !hit->CompareTag(row.pickTag)) return false;
  engine::Transform* picked = row.pickParent ? hit->transform()->parent() : hit->transform();
  // With pickParent, a hit on a root object has no parent to select and is refused.
  if (!picked) return false;
  selectedTransform = picked;
  engine::Log::Info("TouchHandlerCorvel >>>>>: GameObject found: " + picked->gameObject()->name());
  return true;
}

// Derives the model's id by the row's rule. An idPrefix of "m_" and an object named "mars" would
// give "m_mars"; a missing parent or child gives an empty id, for which ShowTarget loads nothing.
std::string TemplateTouchCorvel::DetailIdOf(engine::Transform* picked) const {
  if (!picked) return {};
  switch (Row().detailId) {
    case DetailIdRule::ParentName:
      return picked->parent() ? picked->parent()->gameObject()->name() : std::string();
    case DetailIdRule::FirstChildName:
      return picked->childCount() ? picked->GetChild(0)->gameObject()->name() : std::string();
    case DetailIdRule::PrefixedName:
      return Row().idPrefix + picked->gameObject()->name();
  }
  return {};
}

void TemplateTouchCorvel::ShowTarget(Action) {
  UtilityCorvel::SetObjectActive(blackMask, false);
  if (followerCamera) followerCamera->SetEnabled(true);
  ReleaseRenderTexture();
  resetView();
  // Numbers this opening so that a model can be matched to the view that asked for it.
  const int pick = ++shownPick;
  engine::Ref<engine::Transform> picked = selectedTransform;
  if (aerospaceCtrl) {
    aerospaceCtrl->enableUIPanel(true);
    if (picked) aerospaceCtrl->ShowModelByName(picked->gameObject()->name());
  }
  const std::string id = DetailIdOf(picked.get());
  auto* loader = tragetObject ? tragetObject->GetComponent<ModelLoaderCorvel>() : nullptr;
  if (id.empty()) {
    if (picked) engine::Log::Warning(engine::Format("{0}: {1} names no detail model", TypeName(), picked->gameObject()->name()));
  } else if (loader) {
    // A model still on the stage from an earlier pick goes before the new one loads.
    loader->DestroyModel();
    engine::Ref<TemplateTouchCorvel> self(this);
    // The id serves twice: it fills the pattern of the group name and names the model within the
    // loader's request.
    loader->DynamicLoadModelInAssetBundleById(engine::Format(Row().detailGroup, id), id,
                                              [self, pick](engine::GameObject* model) {
                                                if (self) self->OnModelArrived(model, pick);
                                              });
  }
  // From here on new picks are refused and an arriving model of this pick is accepted.
  showView = true;
}

void TemplateTouchCorvel::OnModelArrived(engine::GameObject* model, int pick) {
  // showView alone is not enough: if pick 1 is closed and pick 2 opened before the first model
  // arrives, showView is true again, but 1 differs from 2 and the late model is destroyed.
  if (!showView || pick != shownPick) {
    // Loaded for a detail view that has closed or been replaced: it never shows.
    engine::Object::Destroy(model);
    return;
  }
  FitDetailModel(model, Row().fit, Row().addCollider);
  if (Row().enableAnimation)
    if (auto* animation = model->GetComponent<engine::Animation>()) animation->SetEnabled(true);
}

void TemplateTouchCorvel::HideTarget(Action) {
  UtilityCorvel::SetObjectActive(blackMask, true);
  // Also makes OnModelArrived discard a model that is still loading.
  showView = false;
  if (followerCamera) followerCamera->SetEnabled(false);
  if (tragetObject) {
    if (auto* loader = tragetObject->GetComponent<ModelLoaderCorvel>()) loader->DestroyModel();
  }
  // Must run before selectedTransform is cleared below, since it needs the picked object. It
  // applies only when the row asks for it and tracking is not found.
  if (Row().hidesPickedWhenUntracked && aerospaceCtrl && !aerospaceCtrl->isFoundTracker && selectedTransform)
    enableTarget(selectedTransform->gameObject(), false);
  selectedTransform = nullptr;
  targetParent = nullptr;
}

}  // namespace globe
