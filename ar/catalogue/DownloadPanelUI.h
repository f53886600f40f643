// DownloadPanelUI: the download confirmation panel that every item of a catalogue shares.
//
// The panel shows what an item is about to download (its icon, its display name and the size
// still missing) and carries two buttons: the download button runs `onDowloadClick`, the close
// button hides the panel and then runs `onStopPreload`. The actions are plain slots: the item
// that fills the panel assigns them (replacing whatever an earlier item set) and clears them
// again; an empty slot does nothing.
//
//   panel->Config(icon, "航天", 12.345f);        // sizeText "12.3MB"
//   panel->onDowloadClick = [item] { ... };
//   panel->gameObject()->SetActive(true);
//
// The lesson catalogue also shows the download's progress here (`progressImg`, `progressText`,
// through ShowProgress); when both are set the panel starts at 0 and "0%". When it starts, the
// panel registers its two buttons with the ButtonControllerCorvel found among its ancestors (press
// animation first, then the handler); without a registry the buttons stay without handlers.
//
// An action may clear or replace its own slot while it runs (a download that starts at once
// clears `onDowloadClick`), so the panel runs a copy of the slot.
//
// Registered as "DownloadPanelUI" with the scene fields module, moduleText, sizeText,
// downloadButton, closeButton, progressImg, progressText and the methods OnDownloadBtnClick and
// OnClose. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace globe {

class DownloadPanelUI : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DownloadPanelUI")

  engine::Ref<engine::ui::Image> module;      // shows the item's icon
  engine::Ref<engine::ui::Text> moduleText;   // shows the display name
  engine::Ref<engine::ui::Text> sizeText;     // shows the size still missing
  engine::Ref<engine::GameObject> downloadButton;
  engine::Ref<engine::GameObject> closeButton;
  // What the download button runs.
  std::function<void()> onDowloadClick;
  // What closing runs after the panel has hidden.
  std::function<void()> onStopPreload;
  engine::Ref<engine::ui::Image> progressImg;  // optional progress bar (lesson catalogue)
  engine::Ref<engine::ui::Text> progressText;  // optional progress percentage (lesson catalogue)

  // Fills the panel: the icon as the module image's override picture, the text, and the size in
  // MiB formatted with "{0:f1}MB".
  void Config(engine::Sprite* icon, const std::string& text, float size);
  // Shows the progress fraction p on whichever of progressImg and progressText are set: the bar's
  // fill, and p x 100 with "{0:f0}%" (0.426 -> "43%", 0 -> "0%").
  void ShowProgress(float p);
  // The download button: runs onDowloadClick when set. The pressed object is ignored.
  void OnDownloadBtnClick(engine::GameObject* pressed);
  // The close button: hides the panel's object, then runs onStopPreload when set.
  void OnClose(engine::GameObject* pressed);

  static void Reflect(engine::TypeBuilder<DownloadPanelUI>& t);

 protected:
  void Start() override;
};

}  // namespace globe
