// VR360UIBaseCorvel: the panorama screen's controller, on the screen's canvas beside the button
// registry. It loads "<module>Data/ConfigVR360Set.xml", opens a random panorama, fills the list,
// and shows each panorama as the main camera's sky backdrop from the material
// "<module>Skyboxes/<Id>/skybox_<Id>.mat", with its comment on the board and its narration
// "<module>Audios/<Id>" + ".ogg" (module "VR360") or ".mp3" (module "VR360CN"; any other module
// plays none). The VR button switches to the two-eye rig of VRCameraCorvel and back.
//
// A panorama's material and comment are applied only while that panorama is still the current
// one, so after quick picks picture, text and narration always show the last pick. A panorama
// whose material does not load is not made current: the previous one stays current with its
// picture and comment, and the narration is stopped.
//
// The two editions differ only in their module name: VR360UICorvel ("VR360") and VR360CNUICorvel
// ("VR360CN"). Scene fields: listButton, closeListPanelButton, listPanel, listContent,
// listItemTemplate (an inactive row), AutoButton, viewer360, skybox, GoBackButton, comment.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "frame/config/VR360SetCorvel.h"
#include "overlays/VR360/CommentCorvel.h"
#include "overlays/VR360/VR360ListItemCorvel.h"
#include "overlays/VR360/VRCameraCorvel.h"
#include "overlays/VR360/VRModeManagerCorvel.h"
#include "overlays/VR360/Viewer360Corvel.h"

namespace engine {
class GameObject;
class Material;
class Skybox;
class Transform;
}  // namespace engine

namespace globe {

class VR360UIBaseCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("VR360UIBaseCorvel")
  static void Reflect(engine::TypeBuilder<VR360UIBaseCorvel>& t);

  static constexpr const char* kVRCameras = "Modules/VR360/VRCameras";
  static constexpr const char* kVRModeCanvas = "Modules/VR360/VRModeCanvas";

  engine::Ref<engine::GameObject> listButton;
  engine::Ref<engine::GameObject> closeListPanelButton;
  engine::Ref<engine::GameObject> listPanel;
  engine::Ref<engine::Transform> listContent;
  engine::Ref<engine::GameObject> listItemTemplate;
  engine::Ref<engine::GameObject> AutoButton;
  engine::Ref<Viewer360Corvel> viewer360;
  engine::Ref<engine::Skybox> skybox;
  engine::Ref<engine::GameObject> GoBackButton;
  engine::Ref<CommentCorvel> comment;

  std::vector<VR360Item> vR360Set;  // the loaded set, in file order
  bool setLoaded = false;
  VR360Item currentVRItem;
  std::vector<engine::Ref<VR360ListItemCorvel>> listItems;
  engine::Ref<engine::Material> defaultSkybox;
  engine::Ref<VRModeManagerCorvel> vrModeManager;
  engine::Ref<VRCameraCorvel> vrCamera;

  virtual std::string GetDataGroupName() { return GetModuleName() + "Data/"; }
  virtual std::string GetModuleName() { return "VR360"; }

  void Awake() override;
  void Start() override;

  // Shows a panorama (nothing when it is already the current one).
  void LoadVR360Item(const VR360Item& item);
  void LoadSkybox(const VR360Item& item, std::function<void()> callback);
  void GenerateList();
  void OnListItemClick(const VR360Item& item);
  void OnListButtonClick(engine::GameObject*);
  void OnCloseListPanelClicked(engine::GameObject*);
  void OnGoBackClick(engine::GameObject*);
  void OnAutoClick();
  void SetAutoButtonEnable(bool enable);
  int GetCurrentItemIndex() const;
  void InitEvents();
  // The set has arrived: a random panorama, then the list.
  void OnSetLoaded(const VR360SetCorvel& set);
  // The narration file of a key for this module; empty for a module without narration.
  std::string NarrationFile(const std::string& key);

  // VR mode.
  void InitVRMode();
  void LoadVRCamera();
  void LoadVRModeCanvas();
  void UpdateUIBaseOnVRMode(bool isVR);
  void OnEnterVRMode();
  void OnExitVRMode();
  void OnVRNextClick();
  void OnVRPreviousClick();

 private:
  engine::Task LoadMaterial(VR360Item item, std::function<void()> callback);
  void ShowOnEyes();
  // The item shown before the running load, kept for a load that fails.
  VR360Item shownItem_;
};

class VR360UICorvel : public VR360UIBaseCorvel {
 public:
  ENGINE_TYPE_NAME("VR360UICorvel")
};

class VR360CNUICorvel : public VR360UIBaseCorvel {
 public:
  ENGINE_TYPE_NAME("VR360CNUICorvel")
  std::string GetModuleName() override { return "VR360CN"; }
};

}  // namespace globe
