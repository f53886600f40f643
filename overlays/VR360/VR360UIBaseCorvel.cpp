/*
 * Runs the panorama screen from the loaded set to the picture, comment and narration. Awake
 * requests the set, and OnSetLoaded opens one item and builds the list; list clicks and the VR
 * buttons all end in LoadVR360Item. That sets currentVRItem at once, while LoadMaterial finishes
 * later and compares its item with it to find out whether it is still wanted. Start creates the VR
 * rig and canvas and wires the buttons.
 */
#include "overlays/VR360/VR360UIBaseCorvel.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Skybox.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/ResourceLoaderCorvel.h"
#include "frame/common/ResourceManager.h"
#include "frame/common/SMFadeTransitionCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

void VR360UIBaseCorvel::Reflect(engine::TypeBuilder<VR360UIBaseCorvel>& t) {
  t.Field("listButton", &VR360UIBaseCorvel::listButton)
      .Field("closeListPanelButton", &VR360UIBaseCorvel::closeListPanelButton)
      .Field("listPanel", &VR360UIBaseCorvel::listPanel)
      .Field("listContent", &VR360UIBaseCorvel::listContent)
      .Field("listItemTemplate", &VR360UIBaseCorvel::listItemTemplate)
      .Field("AutoButton", &VR360UIBaseCorvel::AutoButton)
      .Field("viewer360", &VR360UIBaseCorvel::viewer360)
      .Field("skybox", &VR360UIBaseCorvel::skybox)
      .Field("GoBackButton", &VR360UIBaseCorvel::GoBackButton)
      .Field("comment", &VR360UIBaseCorvel::comment)
      .Method("OnAutoClick", &VR360UIBaseCorvel::OnAutoClick)
      .Method("OnVRNextClick", &VR360UIBaseCorvel::OnVRNextClick)
      .Method("OnVRPreviousClick", &VR360UIBaseCorvel::OnVRPreviousClick);
}

void VR360UIBaseCorvel::Awake() {
  listItems.clear();
  // Captured before a panorama replaces it, since LoadSkybox puts this material back at the start
  // of each load.
  if (skybox) defaultSkybox = skybox->material();
  engine::Ref<VR360UIBaseCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<VR360SetCorvel>(
      GetDataGroupName(), "ConfigVR360Set.xml",
      [self](const std::optional<VR360SetCorvel>& set) {
        // A set that could not be read becomes an empty one, so setLoaded still turns true and the
        // list is just empty.
        if (self) self->OnSetLoaded(set ? *set : VR360SetCorvel{});
      },
      true));
}

void VR360UIBaseCorvel::Start() {
  InitVRMode();
  InitEvents();
}

void VR360UIBaseCorvel::OnSetLoaded(const VR360SetCorvel& set) {
  vR360Set.clear();
  if (set.Items)
    for (const auto& item : *set.Items) vR360Set.push_back(std::make_shared<const VR360ItemCorvel>(item));
  setLoaded = true;
  // The index relies on Range excluding its upper bound: with 5 items it must give 0 to 4. An
  // empty set is skipped, as there is nothing to index.
  if (!vR360Set.empty())
    LoadVR360Item(vR360Set[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(vR360Set.size())))]);
  // Built after the pick, because each row compares its item with currentVRItem to set its initial
  // highlight.
  GenerateList();
}

void VR360UIBaseCorvel::LoadVR360Item(const VR360Item& item) {
  if (!item || item == currentVRItem) return;
  // Set before the load starts: LoadMaterial drops a result whose item differs from this.
  currentVRItem = item;
  engine::Ref<VR360UIBaseCorvel> self(this);
  // This callback runs only once the material is in place and the item is still current, so text
  // never runs ahead of the picture.
  LoadSkybox(item, [self, item] {
    if (!self) return;
    if (self->comment) self->comment->SetComment(TextOf(item->Name), TextOf(item->CommentCorvel));
    // The eyes hold their own material copies and do not follow the backdrop, so a new picture has
    // to be handed to them.
    if (self->vrModeManager && self->vrModeManager->inVRMode) self->ShowOnEyes();
  });
}

std::string VR360UIBaseCorvel::NarrationFile(const std::string& key) {
  const std::string m = GetModuleName();
  if (m == "VR360") return key + ".ogg";
  if (m == "VR360CN") return key + ".mp3";
  return {};
}

void VR360UIBaseCorvel::LoadSkybox(const VR360Item& item, std::function<void()> callback) {
  const std::string m = GetModuleName();
  // The old panorama goes at once: only one panorama material is held at a time.
  if (skybox) skybox->SetMaterial(defaultSkybox.get());
  StartCoroutine(LoadMaterial(item, std::move(callback)));
  // Stopped before the file name is checked, so the old narration ends even in a module that has
  // none. The new one starts without waiting for the picture; LoadMaterial silences it if the load
  // fails.
  AudioManagerCorvel::StopAllClips();
  const std::string narration = NarrationFile(TextOf(item->Id));
  if (narration.empty()) return;
  AudioManagerCorvel::PlayAudioClipInAssetBunle(m + "Audios/", narration);
}

// Item and callback are taken by value so that they live in the coroutine's frame across the wait.
// The inner lambda refers to them and to arrived by reference, which holds because the frame stays
// suspended until the load ends. For key "7" in module "VR360CN" the address is
// "VR360CNSkyboxes/7/skybox_7.mat".
engine::Task VR360UIBaseCorvel::LoadMaterial(VR360Item item, std::function<void()> callback) {
  const std::string key = TextOf(item->Id);
  const std::string address = GetModuleName() + "Skyboxes/" + key + "/skybox_" + key + ".mat";
  bool arrived = false;
  engine::Task load = ResourceManager::Instance()->CoroutineLoadAsset<engine::Material>(
      address, {}, {}, [this, &arrived, &item, &callback](engine::Material* material) {
        if (!material) return;
        // Noted before the check for a newer pick, so a late material counts as loaded and does
        // not trigger the fallback below.
        arrived = true;
        // A material that arrives after another panorama was picked is not shown.
        if (item != currentVRItem) return;
        if (viewer360) viewer360->Reset();
        if (skybox) skybox->SetMaterial(material);
        shownItem_ = item;
        // Comes after the swap, when the backdrop no longer holds the previous material.
        engine::SceneManager::UnloadUnusedAssets();
        if (callback) callback();
      });
  co_await std::move(load);
  // A failed load that has been overtaken also ends here; the newer pick owns the state and its
  // narration must go on.
  if (arrived || item != currentVRItem) co_return;
  // The picture did not load: the panorama shown before stays the current one, without narration.
  AudioManagerCorvel::StopAllClips();
  // The failing item can itself be the last one shown: A is visible, B is picked, then A again
  // before B arrives. If A now fails there is nothing to return to, and currentVRItem becomes
  // empty.
  const VR360Item before = shownItem_ == item ? VR360Item{} : shownItem_;
  currentVRItem = before;
  if (!before) co_return;
  // Its material left the backdrop when this load began; it comes back from the content store.
  shownItem_ = {};
  // shownItem_ was cleared first so that the fallback cannot loop: if this reload fails as well,
  // before comes out empty and the coroutine stops. The comment board needs no update, as the
  // failed load never reached it.
  StartCoroutine(LoadMaterial(before, {}));
}

void VR360UIBaseCorvel::GenerateList() {
  if (!listItemTemplate || !listContent) return;
  for (const VR360Item& item : vR360Set) {
    engine::GameObject* row = engine::Instantiate(listItemTemplate.get(), listContent.get());
    row->SetActive(true);
    row->transform()->SetLocalScale({1, 1, 1});
    auto* entry = row->GetComponent<VR360ListItemCorvel>();
    // A row without the component stays visible but gets no item and is not tracked in listItems.
    if (!entry) continue;
    entry->data = item;
    entry->SetName(TextOf(item->Name));
    engine::Ref<VR360UIBaseCorvel> self(this);
    entry->OnClick = [self](const VR360Item& picked) {
      if (self) self->OnListItemClick(picked);
    };
    entry->SetSelected(item == currentVRItem);
    listItems.emplace_back(entry);
  }
}

void VR360UIBaseCorvel::OnListItemClick(const VR360Item& item) {
  auto* prefab = ResourceLoaderCorvel::LoadFromResources<engine::Prefab>("Transitions/SMFadeTransition");
  // Without the transition the pick is dropped altogether, since the switch happens inside its
  // callback.
  if (!prefab) return;
  auto* fade = engine::Instantiate(prefab)->GetComponent<SMFadeTransitionCorvel>();
  if (!fade) return;
  engine::Ref<VR360UIBaseCorvel> self(this);
  // Loading, closing the panel and moving the highlight all wait for the fade to raise AfterIn.
  // The item is captured by value, so its shared pointer keeps it alive until then.
  fade->AfterIn = [self, item] {
    if (!self) return;
    self->LoadVR360Item(item);
    if (self->listPanel) self->listPanel->SetActive(false);
    for (auto& row : self->listItems)
      if (row) row->SetSelected(row->data == item);
  };
}

void VR360UIBaseCorvel::OnListButtonClick(engine::GameObject*) {
  if (listPanel) listPanel->SetActive(true);
}

void VR360UIBaseCorvel::OnCloseListPanelClicked(engine::GameObject*) {
  if (listPanel) listPanel->SetActive(false);
}

void VR360UIBaseCorvel::OnGoBackClick(engine::GameObject*) { SceneListManagerCorvel::SceneTo("DownloadManager"); }

void VR360UIBaseCorvel::OnAutoClick() {
  // The button is usable only outside auto mode; the viewer's OnControlModeEnabled callback turns
  // it on again.
  SetAutoButtonEnable(false);
  if (viewer360) viewer360->SetToAuto();
}

void VR360UIBaseCorvel::SetAutoButtonEnable(bool enable) {
  if (!AutoButton) return;
  if (auto* button = AutoButton->GetComponent<engine::ui::Button>()) button->SetInteractable(enable);
}

// Returns 0 also when nothing is current, so a next click in that state opens index 1 of a longer
// set, not index 0.
int VR360UIBaseCorvel::GetCurrentItemIndex() const {
  auto it = std::find(vR360Set.begin(), vR360Set.end(), currentVRItem);
  return it == vR360Set.end() ? 0 : static_cast<int>(it - vR360Set.begin());
}

void VR360UIBaseCorvel::InitEvents() {
  engine::Ref<VR360UIBaseCorvel> self(this);
  // The auto button's listener is added inside this block too, so without the registry none of the
  // four buttons responds.
  if (auto* buttons = GetComponent<ButtonControllerCorvel>()) {
    if (AutoButton)
      if (auto* button = AutoButton->GetComponent<engine::ui::Button>()) button->onClick.AddListener([self] {
        if (self) self->OnAutoClick();
      });
    if (listButton) buttons->RegisterListenEvent(listButton, [self](engine::GameObject* go) {
      if (self) self->OnListButtonClick(go);
    });
    if (GoBackButton) buttons->RegisterListenEvent(GoBackButton, [self](engine::GameObject* go) {
      if (self) self->OnGoBackClick(go);
    });
    if (closeListPanelButton) buttons->RegisterListenEvent(closeListPanelButton, [self](engine::GameObject* go) {
      if (self) self->OnCloseListPanelClicked(go);
    });
  }
  SetAutoButtonEnable(false);
  if (!viewer360) return;
  viewer360->OnSetAuto = [self] {
    if (self) self->SetAutoButtonEnable(false);
  };
  viewer360->OnControlModeEnabled = [self] {
    if (self) self->SetAutoButtonEnable(true);
  };
}

// --- VR mode ---------------------------------------------------------------------------------

void VR360UIBaseCorvel::InitVRMode() {
  // Both loads come first because they fill vrCamera and vrModeManager. Without the manager there
  // is no way into VR mode, and the remaining wiring is skipped.
  LoadVRCamera();
  LoadVRModeCanvas();
  if (!vrModeManager) return;
  vrModeManager->RegisterEvents(GetComponent<ButtonControllerCorvel>());
  engine::Ref<VR360UIBaseCorvel> self(this);
  vrModeManager->OnEnterMode = [self] {
    if (self) self->OnEnterVRMode();
  };
  vrModeManager->OnExitMode = [self] {
    if (self) self->OnExitVRMode();
  };
}

void VR360UIBaseCorvel::LoadVRCamera() {
  auto* prefab = ResourceLoaderCorvel::LoadFromResources<engine::Prefab>(kVRCameras);
  if (!prefab) return;
  engine::GameObject* rig = engine::Instantiate(prefab);
  // The rig stays off until UpdateUIBaseOnVRMode activates it on entering VR mode.
  rig->SetActive(false);
  vrCamera = rig->GetComponent<VRCameraCorvel>();
  if (!vrCamera) return;
  engine::Ref<VR360UIBaseCorvel> self(this);
  vrCamera->OnNextClick = [self] {
    if (self) self->OnVRNextClick();
  };
  vrCamera->OnPreviousClick = [self] {
    if (self) self->OnVRPreviousClick();
  };
}

void VR360UIBaseCorvel::LoadVRModeCanvas() {
  auto* prefab = ResourceLoaderCorvel::LoadFromResources<engine::Prefab>(kVRModeCanvas);
  if (!prefab) return;
  engine::GameObject* canvas = engine::Instantiate(prefab);
  canvas->SetName("VRCanvas");
  vrModeManager = canvas->GetComponent<VRModeManagerCorvel>();
}

void VR360UIBaseCorvel::ShowOnEyes() {
  if (!vrCamera) return;
  // Takes whatever the backdrop shows now, so it must run after the material has been set there.
  vrCamera->SetSkybox(skybox ? skybox->material() : nullptr);
  vrCamera->SetTitle(currentVRItem ? TextOf(currentVRItem->Name) : std::string());
}

void VR360UIBaseCorvel::UpdateUIBaseOnVRMode(bool isVR) {
  // The normal controls and the rig are switched in opposite directions, so one set is active at a
  // time. The eyes are filled on entry, as they may have missed loads made outside VR mode.
  for (auto* go : {listButton.get(), AutoButton.get(), GoBackButton.get()})
    if (go) go->SetActive(!isVR);
  if (comment) comment->gameObject()->SetActive(!isVR);
  if (viewer360) viewer360->gameObject()->SetActive(!isVR);
  if (vrCamera) vrCamera->gameObject()->SetActive(isVR);
  if (isVR) ShowOnEyes();
}

void VR360UIBaseCorvel::OnEnterVRMode() {
  UpdateUIBaseOnVRMode(true);
  if (viewer360) viewer360->SetToManual();
  if (vrCamera && vrCamera->titleCanvas) vrCamera->titleCanvas->SetActive(true);
}

void VR360UIBaseCorvel::OnExitVRMode() {
  UpdateUIBaseOnVRMode(false);
  if (vrCamera) vrCamera->ResetAll();
}

void VR360UIBaseCorvel::OnVRNextClick() {
  const int n = static_cast<int>(vR360Set.size());
  if (n == 0) return;
  // Wraps from last to first: with n = 5 and index 4, (4 + 5 + 1) % 5 is 0. In a set of one the
  // result is the current item, and LoadVR360Item does nothing.
  LoadVR360Item(vR360Set[static_cast<size_t>((GetCurrentItemIndex() + n + 1) % n)]);
}

void VR360UIBaseCorvel::OnVRPreviousClick() {
  const int n = static_cast<int>(vR360Set.size());
  if (n == 0) return;
  // Adding n keeps the left side from going negative, where % in C++ would give -1: with n = 5 and
  // index 0, (0 + 5 - 1) % 5 is 4.
  LoadVR360Item(vR360Set[static_cast<size_t>((GetCurrentItemIndex() + n - 1) % n)]);
}

}  // namespace globe
