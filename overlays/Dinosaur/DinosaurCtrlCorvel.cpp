/*
 * Runs the dinosaur overlay's panels, narration and item lookup. Awake starts loading the item set
 * and the globe, and OnItemSet fills ItemMap, keyed by AssetName, when the set arrives. The touch
 * handler opens a detail through enableUIPanel and ShowModelByName; the UIClose button goes the
 * other way, through the handler's HideTarget and enableUIPanel(false). The name stored at each
 * opening decides which clip the three narration buttons play.
 */
#include "overlays/Dinosaur/DinosaurCtrlCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/Dinosaur/DinosaurTouchHandlerCorvel.h"


namespace globe {

namespace {
constexpr uintptr_t kTrackableStateTag = 1;
}

void DinosaurCtrlCorvel::Reflect(engine::TypeBuilder<DinosaurCtrlCorvel>& t) {
  t.Field("earthObj", &DinosaurCtrlCorvel::earthObj)
      .Field("uIClose", &DinosaurCtrlCorvel::uIClose)
      .Field("uIModelMode", &DinosaurCtrlCorvel::uIModelMode)
      .Field("additionalList", &DinosaurCtrlCorvel::additionalList)
      .Field("m_ModelItemPanel", &DinosaurCtrlCorvel::m_ModelItemPanel);
}

void DinosaurCtrlCorvel::Awake() {
  UICtrlStartup();
  moduleCateogry = "Dinosaur";
  engine::Ref<DinosaurCtrlCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<DinosaurSetCorvel>(
      "DinosaurData/", "ConfigDinosaurSet.xml", [self](const std::optional<DinosaurSetCorvel>& set) {
        if (self) self->OnItemSet(set);
      }));
  // earthObj is replaced only when the globe is handed over; until then enableUIPanel acts on
  // whatever the scene field holds.
  HandOverGlobe("DinosaurModels/", [self](engine::GameObject* earth) {
    if (self) self->earthObj = earth;
  });
}

void DinosaurCtrlCorvel::OnItemSet(const std::optional<DinosaurSetCorvel>& set) {
  // The set is kept as it came, with nameless and repeated items; only ItemMap is filtered.
  aerospaceSet = set;
  if (!set || !set->Dinosaurs) return;
  for (const ModeItemCorvel& item : *set->Dinosaurs) {
    const std::string name = item.AssetName.value_or(std::string());
    if (name.empty()) {
      engine::Log::Warning("DinosaurCtrlCorvel: item " + std::to_string(item.id) + " has no AssetName; skipped");
    } else if (!ItemMap.emplace(name, item).second) {
      engine::Log::Warning("DinosaurCtrlCorvel: a second item named " + name + "; the first is kept");
    }
  }
}

// The pointer leads into ItemMap, so it is good only while that entry stays there. Null means an
// unknown name or a set that has not arrived.
const ModeItemCorvel* DinosaurCtrlCorvel::FindItem(const std::string& assetName) const {
  auto it = ItemMap.find(assetName);
  return it == ItemMap.end() ? nullptr : &it->second;
}

void DinosaurCtrlCorvel::Start() {
  aerospaceTouch = engine::FindObjectOfType<DinosaurTouchHandlerCorvel>();
  engine::Transform* bar = transform()->Find("Bar");
  uIBar = bar ? bar->gameObject() : nullptr;
  isBuilding = true;
  // Counts as untracked until the first report reaches onTrackableState. The touch handler's
  // HideTarget reads this flag to decide whether the picked marker is hidden.
  isFoundTracker = false;
  if (auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>()) {
    handler->SendTrackableState =
        engine::OwnedBy<bool>(this, kTrackableStateTag, [this](bool status) { onTrackableState(status); });
  }
  RegisterButtons();
}

void DinosaurCtrlCorvel::RegisterButtons() {
  auto* registry = GetComponent<ButtonControllerCorvel>();
  if (!registry) return;
  engine::Ref<DinosaurCtrlCorvel> self(this);
  // Each handler runs only while the controller lives; the registry goes with the same object.
  auto bind = [&](const char* name, void (*fn)(DinosaurCtrlCorvel&)) {
    registry->RegisterListenEvent(name, [self, fn](engine::GameObject*) {
      if (self) fn(*self);
    });
  };
  bind("UIClose", [](DinosaurCtrlCorvel& c) {
    if (c.aerospaceTouch) c.aerospaceTouch->HideTarget(nullptr);
    c.enableUIPanel(false);
    AudioManagerCorvel::StopAllClips();
  });
  bind("GetBack", [](DinosaurCtrlCorvel&) {
    AudioManagerCorvel::StopAllClips();
    SceneListManagerCorvel::SceneTo("DownloadManager");
  });
  // This and the next two buttons differ only in the audio group. Running clips are stopped first
  // so that narrations do not overlap, and the name is read at the press, not at registration:
  // with a marker named "a" on show, this one plays "a.ogg" from "cn".
  bind("chineseBtn", [](DinosaurCtrlCorvel& c) {
    AudioManagerCorvel::StopAllClips();
    c.PlayAudio("cn", c.currentTargetName + ".ogg", nullptr);
  });
  bind("englishBtn", [](DinosaurCtrlCorvel& c) {
    AudioManagerCorvel::StopAllClips();
    c.PlayAudio("en", c.currentTargetName + ".ogg", nullptr);
  });
  bind("voicBtn", [](DinosaurCtrlCorvel& c) {
    AudioManagerCorvel::StopAllClips();
    c.PlayAudio("ps", c.currentTargetName + ".ogg", nullptr);
  });
}

// True means the detail view: the close button appears while the globe and the bar go away; false
// reverses this. uIModelMode follows only once isBuilding is set, which Start does.
void DinosaurCtrlCorvel::enableUIPanel(bool enable) {
  if (isBuilding) UtilityCorvel::SetObjectActive(uIModelMode, enable);
  UtilityCorvel::SetObjectActive(earthObj, !enable);
  UtilityCorvel::SetObjectActive(uIClose, enable);
  UtilityCorvel::SetObjectActive(uIBar, !enable);
}

void DinosaurCtrlCorvel::ShowModelByName(const std::string& name) {
  // Stored before the lookup, so the narration buttons follow the new name even when it has no
  // item. In that case the panel keeps its earlier data and no narration starts here.
  currentTargetName = name;
  const ModeItemCorvel* item = FindItem(name);
  if (!item) {
    engine::Log::Warning("DinosaurCtrlCorvel: no item named " + name);
    return;
  }
  if (m_ModelItemPanel) m_ModelItemPanel->SetData(*item);
  PlayAudio("cn", name + ".ogg", nullptr);
}

void DinosaurCtrlCorvel::onTrackableState(bool status) {
  isFoundTracker = status;
  enableAdditional(status);
}

void DinosaurCtrlCorvel::enableAdditional(bool status) {
  for (auto& object : additionalList) UtilityCorvel::SetObjectActive(object, status);
}

}  // namespace globe
