// SkuSelectionUICorvel: the globe-model selection screen (built-in scene "SkuSelection", loaded
// additively over the current scene by ShowAdditive).
//
// The screen lists model buttons under ItemContent and a row of featured ones (primaryButtons).
// Every model button is named after its model key (a short code such as "GTD" or a model code
// such as "KM120") and has a child "Selected", its highlight. When the screen starts it
// highlights the key stored under "EARTHTYPE" (through TryFixName, so a stored data-set name
// highlights the button of its short code).
//
// Tapping a model button other than the selected key (compared exactly) opens ConfirmDialog;
// Ok confirms:
//   - a key with built-in or stored data is highlighted, stored under "EARTHTYPE", and
//     OnCompleted runs once and is cleared;
//   - any other key opens the AR data download screen for it (ARDataDownloaderUICorvel.h, with
//     `source`); when that screen's completed panel is confirmed, the key is highlighted and
//     OnCompleted runs once and is cleared. "EARTHTYPE" is then written only by the download
//     screen, and only with source Main.
// Cancel closes the dialog and clears OnCompleted. Close runs OnClose (the screen stays);
// SelectEarthBtn opens manualSelectionPanel, Back closes it.
//
// Ok, Cancel, Close, Back and SelectEarthBtn go through the ButtonControllerCorvel on the same
// object (press animation); the model buttons have plain click listeners, so they work without
// it. The statics belong to the opener and outlive the screen; engine::ResetProcessState()
// resets them.
//
// Registered as "SkuSelectionUICorvel" with the fields Close, ConfirmDialog, Ok, Cancel, Back,
// SelectEarthBtn, ItemContent, primaryButtons and manualSelectionPanel, and the methods
// OnItemClick, OnPrimaryButtonClick, SetSelected and the five button handlers. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "ar/data/FromSourceCorvel.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace globe {

class SkuSelectionUICorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SkuSelectionUICorvel")

  static constexpr const char* kSceneName = "SkuSelection";
  // The name of a model button's highlight child.
  static constexpr const char* kHighlightName = "Selected";

  engine::Ref<engine::GameObject> Close;
  engine::Ref<engine::GameObject> ConfirmDialog;
  engine::Ref<engine::GameObject> Ok;
  engine::Ref<engine::GameObject> Cancel;
  engine::Ref<engine::GameObject> Back;
  engine::Ref<engine::GameObject> SelectEarthBtn;
  engine::Ref<engine::Transform> ItemContent;
  std::vector<engine::Ref<engine::ui::Button>> primaryButtons;
  engine::Ref<engine::GameObject> manualSelectionPanel;
  // The key shown as selected.
  std::string selectedSku;
  // The key waiting for confirmation.
  std::string toBeSelectedSKU;
  // The model buttons found under ItemContent.
  std::vector<engine::Ref<engine::ui::Button>> items;

  // Passed on to the download screen.
  static FromSourceCorvel source;
  // Run by the close button.
  static engine::Event<> OnClose;
  // Run once when a selection has been completed.
  static engine::Event<> OnCompleted;

  // Loads "SkuSelection" additively.
  static void ShowAdditive();
  // Destroys the object of the selection screen in the loaded scenes, when there is one.
  static void DestoryUI();

  // Primary buttons, the list's buttons and the highlight of selectedSku.
  void InitList();
  // Gives each primary button its click listener and hides its highlight.
  void InitPrimaryButtons();
  // The registry's buttons and the list buttons' click listeners.
  void RegisterEvents();
  // Highlights exactly the buttons named TryFixName(key); selectedSku = key.
  void SetSelected(const std::string& key);
  // A model button was tapped.
  void OnItemClick(const std::string& name);
  void OnPrimaryButtonClick(const std::string& name);

  // Button handlers (the pressed object is ignored).
  void OnOkClick(engine::GameObject* pressed);
  void OnCancelClick(engine::GameObject* pressed);
  void OnCloseClick(engine::GameObject* pressed);
  void OnBackClick(engine::GameObject* pressed);
  void OnSelectSkuClick(engine::GameObject* pressed);

  static void Reflect(engine::TypeBuilder<SkuSelectionUICorvel>& t);

 protected:
  void Start() override;

 private:
  void AddItemListener(engine::ui::Button* button);
  static void RunOnce(engine::Event<>& action);
};

}  // namespace globe
