// Graphic: the base of everything the UI draws (Image, RawImage, Text), and what the graphic
// raycaster hits.
//
// A graphic belongs to the nearest enabled Canvas above it (its own object included). It is drawn,
// and can be hit, while it is active and enabled under an active canvas; its place in the drawing
// order (depth) is its place in a pre-order walk of its sorting canvas, so later siblings lie on
// top. Raycast(point) applies the filters above the graphic: enabled canvas groups (blocksRaycasts,
// up to the first ignoreParentGroups), Mask and RectMask2D rectangles, stopping at a canvas that
// overrides sorting, as the original does.
//
// Colour: `color` is the graphic's own colour; the CanvasRenderer carries a tint that colour
// transitions and cross-fades change (CrossFadeColor, CrossFadeAlpha), advanced once per frame in
// the Animation phase by scaled or unscaled time. A cross-fade of duration 0, or one started on an
// inactive object, lands at once.
//
// Dirty notifications: SetVerticesDirty, SetLayoutDirty and SetMaterialDirty raise their callbacks
// at once, in the call that changed the graphic (a new text, font size or colour; a new rectangle
// size). The line-break adjusters and auto-resizers subscribe to the vertices callback.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// A component that can refuse a raycast at a point (Mask, RectMask2D).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

class Graphic : public UIBehaviour {
 public:
  ENGINE_TYPE_NAME("Graphic")

  Color color() const { return color_; }
  virtual void SetColor(Color c);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Padding (left, bottom, right, top) that shrinks (positive) or grows the hit area.
  Vector4 raycastPadding = Vector4(0, 0, 0, 0);
  bool maskable = true;
  // The material (null: the default UI material).
  Material* material() const { return material_.get(); }
  void SetMaterial(Material* m);

  // The object's RectTransform (added if the object has none).
  RectTransform* rectTransform();
  // The nearest enabled canvas above (or on) the object, or null.
  Canvas* canvas() const;
  // The object's CanvasRenderer (added if the object has none).
  CanvasRenderer* canvasRenderer();
  // Place in the drawing order of its sorting canvas; -1 when it is not drawn.
  int depth() const;
  // Whether the graphic takes a hit at the screen point after the filters above it.
  virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera);
  // The rectangle in the own local space (pixel snapping is left to the renderer).
  Rect GetPixelAdjustedRect() { return rectTransform()->rect(); }

  void SetAllDirty();
  void SetLayoutDirty();
  void SetVerticesDirty();
  void SetMaterialDirty();
  // Callbacks of the dirty notifications; a key lets the caller remove its callback again.
  void RegisterDirtyLayoutCallback(std::function<void()> fn, HandlerKey key = {});
  void UnregisterDirtyLayoutCallback(HandlerKey key);
  void RegisterDirtyVerticesCallback(std::function<void()> fn, HandlerKey key = {});
  void UnregisterDirtyVerticesCallback(HandlerKey key);
  void RegisterDirtyMaterialCallback(std::function<void()> fn, HandlerKey key = {});
  void UnregisterDirtyMaterialCallback(HandlerKey key);

  // Fades the renderer's tint to targetColor over duration seconds (unscaled time with
  // ignoreTimeScale); useAlpha/useRGB pick the channels that change.
  void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  // Fades the renderer's alpha.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // Sizes the rectangle to the content's natural size (images: the sprite's pixels).
  virtual void SetNativeSize() {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  static void Reflect(TypeBuilder<Graphic>& t);

  // --- engine ---
  // Advances every running cross-fade by one frame.
  static void UpdateCrossFades();

 protected:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Ref<Material> material_;

 private:
  struct Fade {
    bool active = false;
    Color start, target;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool ignoreTimeScale = true;
    bool useAlpha = true, useRGB = true;
  };
  void ApplyFade(float t);
  Fade fade_;
  Event<> dirtyLayout_, dirtyVertices_, dirtyMaterial_;
};

}  // namespace engine::ui
