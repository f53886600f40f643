// Canvas: the root of a UI tree and the way it reaches the screen.
//
// Render modes, as in the original:
//   ScreenSpaceOverlay  drawn over everything; its rectangle is the screen divided by scaleFactor,
//                       centred on the screen, scaled by scaleFactor, so its world space is the
//                       screen in pixels (bottom-left origin)
//   ScreenSpaceCamera   the same rectangle, placed planeDistance in front of worldCamera; without
//                       a camera it behaves as an overlay
//   WorldSpace          an ordinary object in the world; its rectangle is whatever it is set to
// A canvas under another enabled canvas is nested: it is laid out as part of its parent's tree and
// shares its parent's sorting unless overrideSorting is set. The root canvas drives its own
// RectTransform (anchors, size, position, scale) in the screen-space modes whenever the screen size
// or scale factor changes; CanvasScaler sets the scale factor.
//
// Drawing order between canvases: root canvases by sortingOrder (overlays after camera and world
// canvases); inside a canvas, hierarchy order (later siblings on top). The UI pass of each frame
// (Render phase, and once before the event system in the Input phase) places every canvas tree and
// runs the layout; ForceUpdateCanvases does the same at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
 public:
  ENGINE_TYPE_NAME("Canvas")

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // The camera of a ScreenSpaceCamera or WorldSpace canvas.
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera);
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d);
  // The sorting order that applies: its own for a root or overriding canvas, else its parent's.
  int sortingOrder() const;
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }
  bool pixelPerfect = false;
  int targetDisplay = 0;
  std::string sortingLayerName = "Default";

  // Canvas units per screen pixel inverse: 2 means one canvas unit is two pixels. Roots only.
  float scaleFactor() const;
  void SetScaleFactor(float factor);
  // Sprite pixels per canvas unit at scale 1 (CanvasScaler sets it; 100 by default).
  float referencePixelsPerUnit() const;
  void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

  // No enabled canvas above it.
  bool isRootCanvas() const;
  // The top-most enabled canvas above it (itself when it is a root).
  Canvas* rootCanvas() const;
  // The screen area it draws into, in pixels.
  Rect pixelRect() const;
  // Its root's place in the drawing order of the root canvases (0 draws first).
  int renderOrder() const;
  RectTransform* rectTransform() const;

  // Places every canvas tree and runs the layout now.
  static void ForceUpdateCanvases();
  // Raised at the end of every UI pass, before the renderer draws the canvases. Subscribing is
  // wiring (the renderer does it once): a process reset keeps the subscribers.
  static Event<> willRenderCanvases;

  // --- engine ---
  // Drives a screen-space root's RectTransform from the screen and the scale factor.
  void UpdateRootRect();
  // Enabled canvases on active objects, in order of enabling.
  static std::vector<Canvas*> ActiveCanvases();
  // Root canvases in drawing order.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<Canvas>& t);

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RenderMode, {engine::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                  {engine::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                  {engine::RenderMode::WorldSpace, "WorldSpace"})
