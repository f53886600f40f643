// PanelOverlayCtrlCorvel and PanelOverlayTouchHandlerCorvel: the controller and touch handler of
// the globe overlays whose detail view switches the detail panel itself and that look an item's
// record up in the record set at every show: the famous people, the universities and the sea
// animals. They are one pair of classes; each overlay is a row (PanelOverlays.h) of what differs:
// names, content addresses, the marker tag, the detail (a picture or a model), the narration
// played on opening and the clips' extension.
//
// The road of a visit. The controller's creation runs the root start-up (scan effect, mode mask,
// photo mode where the scene has one) and, unless its row loads on start (the sea animals load
// when the controller starts), loads the record set and hands the globe of the row's model group
// to the trackable handler; the handler's tracking-state reports are replaced by one that does
// nothing. Its start registers the buttons by name: "UIClose", "GetBack" and the three narration
// buttons "chineseBtn", "englishBtn", "voicBtn" ("cn", "en", "ps" in the row's extension).
// A tap on a marker (a collider tagged with the row's tag, named with the item's AssetName) opens
// the detail view: the globe and bar hide, the panel and the close button show, the panel takes
// the record's texts and the opening narration plays, a chain where each clip starts when the
// previous one has played to its end. The detail is then the row's picture
// (PictureDetailCorvel: an earlier item's picture never shows with a later item's texts) or its
// model, loaded by the row's detail id into the orbit target, turned by the row's yaw and fitted.
//
// Content that breaks the rules is skipped with one log line: an item without AssetName, a tap
// before the record set has arrived or on a marker without a record (the detail view opens with
// the panel as it was, no picture, no model and no narration).
//
// Registered under the row's names (CtrlName, HandlerName) with the scene fields earthObject,
// uIBar, uIClose, m_ModelItemPanel, touchHandler and, for picture rows, m_Image; the handler has
// the fields of TouchHandlerCorvel and its controller under the row's CtrlField.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/PictureDetailCorvel.h"
#include "overlays/base/TouchHandlerCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

// What an overlay's detail view shows beside its panel.
enum class PanelOverlayDetail { Picture, Model };

template <class Row>
class PanelOverlayTouchHandlerCorvel;

template <class Row>
class PanelOverlayCtrlCorvel : public UICtrlCorvel {
 public:
  static const char* StaticTypeName() { return Row::CtrlName; }
  static void Reflect(engine::TypeBuilder<PanelOverlayCtrlCorvel>& t);
  using Set = typename Row::Set;
  using Item = typename Row::Item;

  // --- fields (declaration order) ---
  engine::Ref<engine::GameObject> earthObject;  // the globe instance, from the hand-over
  engine::Ref<engine::GameObject> uIBar;
  engine::Ref<engine::GameObject> uIClose;
  engine::Ref<ModeItemPanelCorvel> m_ModelItemPanel;  // its object is switched with the detail view
  engine::Ref<PanelOverlayTouchHandlerCorvel<Row>> touchHandler;
  engine::Ref<engine::ui::RawImage> m_Image;  // the picture (picture rows)

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Globe and bar shown exactly when enable is false; panel and close button when it is true.
  void EnableUIPanel(bool enable) override;
  void ShowModelByName(const std::string& name) override;
  // The tracking state changes nothing in these overlays.
  void onTrackableState(bool) {}

  // Whether the record set has arrived, and the first record named name (null when none).
  bool HasRecordSet() const { return setArrived_; }
  const Item* FindRecord(const std::string& name) const;

 private:
  void LoadContent();
  void OnRecordSet(const std::optional<Set>& set);
  void RegisterEvents();
  void PlayOpening(std::string name, size_t step);

  bool setArrived_ = false;
  std::optional<Set> recordSet_;
  PictureDetailCorvel picture_;
};

template <class Row>
class PanelOverlayTouchHandlerCorvel : public TouchHandlerCorvel {
 public:
  static const char* StaticTypeName() { return Row::HandlerName; }
  static void Reflect(engine::TypeBuilder<PanelOverlayTouchHandlerCorvel>& t);

  engine::Ref<PanelOverlayCtrlCorvel<Row>> ctrl;  // the controller, set in the scene

  // A hit collider tagged with the row's tag is the item (no UI-layer test); false while shown.
  bool SelectGameObject(engine::Vector2 point, const std::string& tagName, Action func) override;
  // Opens the controller's detail view for the picked item (and loads a model row's model).
  void ShowTarget(Action func) override;
  // Closes: the model loader's model goes, the selection is cleared.
  void HideTarget(Action func) override;

 private:
  void OnModelArrived(engine::GameObject* model);
};

}  // namespace globe
