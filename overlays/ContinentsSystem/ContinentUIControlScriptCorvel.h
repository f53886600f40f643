// ContinentUIControlScriptCorvel: the controller of the continents overlay (scene
// "ContinentsSystem", category "ContinentsSystem").
//
// Its creation runs the root start-up and hands the globe of "ContinentsSystemModels/" to the
// trackable handler (kept in earthObj). When it starts it binds its buttons ("GetBack" back to
// the catalogue, "chineseBtn" / "englishBtn" / "voicBtn" replay the narration of the region shown
// as "cn" .ogg, "en" .wav and "ps" .ogg, "UIClose" closes the detail view) and hangs the detector
// "Capsule" under "ARCamera" (UpdateDectector; see ContinentsControllerCorvel.h). It keeps no
// item map: the touch handler finds the region's record and opens the detail view with Init.
//
// Init(item, onClose) hides the globe and the bar, fills the detail panel, loads the region's
// picture (the UI image of the object asset "ContinentsSystemModels/LoadModels/Continent/" +
// AssetName + ".prefab") into image_review and plays the Chinese narration, then the English one.
// A picture that arrives after another region was opened, or after the view closed, is dropped,
// so a region's picture never shows beside another region's texts.
//
// Registered as "ContinentUIControlScriptCorvel" with the scene fields m_ModelItemPanel,
// text_chtitle, text_entitle, text_introduceinfo, image_review, btnCtrl, bar, continentsMode and
// uIClose.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/config/ModeItemCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

class ContinentUIControlScriptCorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("ContinentUIControlScriptCorvel")
  static void Reflect(engine::TypeBuilder<ContinentUIControlScriptCorvel>& t);

  // --- fields (declaration order) ---
  engine::Ref<ModeItemPanelCorvel> m_ModelItemPanel;
  engine::Ref<engine::GameObject> earthObj;
  engine::Ref<engine::ui::Text> text_chtitle;
  engine::Ref<engine::ui::Text> text_entitle;
  engine::Ref<engine::ui::Text> text_introduceinfo;
  engine::Ref<engine::ui::Image> image_review;
  engine::Ref<ButtonControllerCorvel> btnCtrl;
  engine::Ref<engine::GameObject> bar;
  engine::Ref<engine::GameObject> continentsMode;
  std::optional<ModeItemCorvel> modelItem;
  std::optional<ModeItemCorvel> item;
  Action ation;
  // The close button, shown with the detail view (the skeleton keeps it outside continentsMode).
  engine::Ref<engine::GameObject> uIClose;

  void Awake() override;
  void Start() override;

  // Opens the detail view of a region's record; onClose runs when it closes.
  void Init(const ModeItemCorvel& record, Action onClose);
  // Hangs the detector "Capsule" under "ARCamera", along the camera's forward axis.
  void UpdateDectector();
  // Stops all clips and returns to the overlay catalogue.
  void Back(engine::GameObject* button);
  // Closes the detail view (the "UIClose" button).
  void CloseDetail();

 private:
  void RegisterButtons();
  void OnPicture(engine::Prefab* prefab, int opened);

  int opened_ = 0;  // counts the detail views opened; a picture names the one it was loaded for
  bool shown_ = false;
};

}  // namespace globe
