// Image: a sprite drawn in a rectangle (or a plain colour without one).
//
// type Simple draws the sprite stretched over the rectangle (within it, keeping the sprite's
// aspect, with preserveAspect), Sliced and Tiled use the sprite's borders, Filled draws a part:
// fillMethod (Horizontal, Vertical, Radial90/180/360), fillOrigin (the edge or corner the fill
// starts from, as the original numbers them), fillAmount (clamped to 0..1) and fillClockwise.
// overrideSprite, when set, is drawn instead of sprite (the selectable's sprite swap uses it).
// As a layout element an image prefers its sprite's size in canvas units (the sprite's pixels /
// (sprite pixelsPerUnit / canvas referencePixelsPerUnit)).
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
 public:
  ENGINE_TYPE_NAME("Image")
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // fillOrigin values per method (as the original numbers them).
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Sprite* s);
  // The sprite drawn: overrideSprite when set, else sprite.
  Sprite* overrideSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }
  void SetOverrideSprite(Sprite* s);
  Type type() const { return type_; }
  void SetType(Type t);
  bool preserveAspect() const { return preserveAspect_; }
  bool fillCenter() const { return fillCenter_; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool useSpriteMesh = false;
  float pixelsPerUnitMultiplier = 1.0f;
  // Stored for scene data; hit tests do not read sprite pixels.
  float alphaHitTestMinimumThreshold = 0.0f;

  // Sprite pixels per canvas unit.
  float pixelsPerUnit();
  // The area the sprite covers in the own local space (the rectangle, fitted to the sprite's
  // aspect with preserveAspect on a Simple or Filled image).
  Rect GetDrawingRect();
  // Anchors the rectangle at anchorMin and sizes it to the sprite's pixels in canvas units.
  void SetNativeSize() override;

  // ILayoutElement
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0.0f; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return 0.0f; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return 0; }

  static void Reflect(TypeBuilder<Image>& t);

 private:
  Vector2 PreferredSize() const;
  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Image::Type, {engine::ui::Image::Type::Simple, "Simple"},
                  {engine::ui::Image::Type::Sliced, "Sliced"}, {engine::ui::Image::Type::Tiled, "Tiled"},
                  {engine::ui::Image::Type::Filled, "Filled"})
ENGINE_ENUM_NAMES(engine::ui::Image::FillMethod, {engine::ui::Image::FillMethod::Horizontal, "Horizontal"},
                  {engine::ui::Image::FillMethod::Vertical, "Vertical"},
                  {engine::ui::Image::FillMethod::Radial90, "Radial90"},
                  {engine::ui::Image::FillMethod::Radial180, "Radial180"},
                  {engine::ui::Image::FillMethod::Radial360, "Radial360"})
