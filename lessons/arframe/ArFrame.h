// The AR globe lesson frame: ARControl, EventDelegation, BtnCanvas and CanvasControl, once for the
// thirteen AR lesson modules, each module a row of lessons/arframe/ArFrameRow.h.
//
// A lesson scene places the lesson skeleton ("Prefabs/LessonSkeleton": "ARCamera", "ObjectTarget"
// with the LumavoModelTrackableHandler, "Canvas" with the button registry and "TopBg/BtnHome")
// and adds "<Module>.ARControl", "<Module>.BtnCanvas" and "<Module>.CanvasControl" (the last on
// the canvas, beside the registry). The road of a visit, the row's columns in brackets:
//   created    ARControl [raycaster: adds a physics raycaster to "ARCamera"] and, when the row
//              [loadsWhenCreated], loads the globe [modelGroup + modelName]; BtnCanvas loads the
//              mode mask "CorvelCommonPrefabs/StuARModeMask.prefab" and binds its 3-D button to
//              the module's plain-AR event; CanvasControl shows mainCanvas (unless the row
//              [judgesMasks]), sets the [start] alphas and registers the home button
//   globe      instance "Earth" reset to the origin and hung under "ARCamera"; its mesh at
//              [meshPath] becomes the hub's polySurface, the instance its ModelContent; then
//              the module's plain-AR event, which CanvasControl answers: [plainAR] groups shown
//              ([plainARNeedsHandler]: only when the scene has a hub), then the hub's
//              SetToLostMode, whose OnFound shows the [found] groups ([subscribesFound])
//   scan       the mask's scan button puts the hub in scan mode; a found globe shows [found]
//   home       after the press animation the [home] groups hide and the lesson catalogue opens
// The loads finish in any order; a failed one is logged by the loader and calls nothing back.
//
// EventDelegation is process-wide, one plain-AR event per module; CanvasControl subscribes while
// enabled, so the event holds only the current scene's listener. Module code that adds its own
// classes (knowledge buttons, detail panels) derives from these and reads the row.
//
// Registered per module as "<Module>.ARControl" (no fields), "<Module>.BtnCanvas" (no fields) and
// "<Module>.CanvasControl" (one field per canvas group: mainCanvas, legendCanvas, btnCanvas,
// detailCanvas, arBtnCanvas, eventBtnCanvas, LeftBottom, btnRightTop, btnCenterBottom; methods
// ShowEventBtnCanvas, InitCanvasGroup, ClosePanel). Main loop only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "lessons/arframe/ArFrameRow.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace globe {
class LumavoModelTrackableHandler;
class StuARModeMaskCorvel;
}  // namespace globe

namespace globe::arframe {

// The module's process-wide events.
class EventDelegation {
 public:
  EventDelegation() = delete;
  // The module's plain-AR event: raised when the lesson enters 3-D mode.
  static engine::Event<>& plainAR(const ArFrameRow& row);
  // Raises the module's plain-AR event (nothing without subscribers).
  static void HandlePlainAR(const ArFrameRow& row);
  // Drops every module's subscribers (process reset).
  static void Reset();
};

// The hub of the scene object "ObjectTarget", or null.
LumavoModelTrackableHandler* SceneHub();

class ARControl : public engine::MonoBehaviour {
 public:
  virtual const ArFrameRow& Row() const = 0;

  void Awake() override;
  // Task: loads the globe and hands it to the hub. Raises the plain-AR event afterwards only
  // in the modules that load when created; the others' controllers do that themselves.
  engine::Task LoadModel();

 private:
  void HandOver(engine::Prefab* prefab);
};

class BtnCanvas : public engine::MonoBehaviour {
 public:
  virtual const ArFrameRow& Row() const = 0;

  void Awake() override;
  // Loads the mode mask, names it "ARModeMask" and binds its 3-D button to the plain-AR event.
  void LoadARMaskCanvas();
  // Adds action to the button's clicks; nothing without a button.
  static void BindClickListener(engine::ui::Button* button, std::function<void()> action);

 protected:
  // The mask has arrived and is bound (module forms add their own handling here).
  virtual void OnMaskLoaded(StuARModeMaskCorvel*) {}
};

class CanvasControl : public engine::MonoBehaviour {
 public:
  virtual const ArFrameRow& Row() const = 0;

  engine::Ref<engine::CanvasGroup> mainCanvas;
  engine::Ref<engine::CanvasGroup> legendCanvas;
  engine::Ref<engine::CanvasGroup> btnCanvas;
  engine::Ref<engine::CanvasGroup> detailCanvas;
  engine::Ref<engine::CanvasGroup> arBtnCanvas;
  engine::Ref<engine::CanvasGroup> eventBtnCanvas;
  engine::Ref<engine::CanvasGroup> LeftBottom;
  engine::Ref<engine::CanvasGroup> btnRightTop;
  engine::Ref<engine::CanvasGroup> btnCenterBottom;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows the plain-AR groups, then puts the scene's hub into 3-D mode.
  void ShowEventBtnCanvas();
  // Shows the found groups (the name is ignored).
  void HandleFound(const std::string& name);
  void InitCanvasGroup();
  // Hides the child "Panel" of this object (a detail panel's close button binds it).
  void ClosePanel();
  // alpha, and touches received exactly while alpha > 0.
  static void SetAlpha(engine::CanvasGroup* group, float alpha);
  // The field of a group, or null.
  engine::CanvasGroup* GroupOf(Group group) const;

  // The home button's action after its press animation: the home groups hidden, then the lesson
  // catalogue.
  virtual void GoHome();

  static void Reflect(engine::TypeBuilder<CanvasControl>& t);

 protected:
  void RegisterEventListener();

 private:
  engine::Ref<LumavoModelTrackableHandler> foundHub_;
};

// A module's classes: the frame with the module's row.
template <const ArFrameRow& R>
class ARControlOf : public ARControl {
 public:
  const ArFrameRow& Row() const override { return R; }
};
template <const ArFrameRow& R>
class BtnCanvasOf : public BtnCanvas {
 public:
  const ArFrameRow& Row() const override { return R; }
};
template <const ArFrameRow& R>
class CanvasControlOf : public CanvasControl {
 public:
  const ArFrameRow& Row() const override { return R; }
};

}  // namespace globe::arframe
