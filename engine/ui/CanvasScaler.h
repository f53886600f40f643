// CanvasScaler: the scale factor of a root canvas, from the screen size.
//
//   ConstantPixelSize     scaleFactor as set (1: one canvas unit per pixel)
//   ScaleWithScreenSize   against referenceResolution:
//     MatchWidthOrHeight  2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight):
//                         the blend is taken in log space, as the original does, so a screen twice
//                         as wide and half as high as the reference gives 1 at match 0.5
//     Expand              min(screenW / refW, screenH / refH): the whole reference area fits
//     Shrink              max(...): the reference area covers the screen
//   ConstantPhysicalSize  Screen::dpi() (fallbackScreenDPI when unknown) / the unit's dots per
//                         inch (Points 72, Picas 6, Inches 1, Centimeters 2.54, Millimeters 25.4)
// A world-space canvas gets dynamicPixelsPerUnit. The scaler applies in every UI pass, when it is
// enabled and whenever Handle() is called; disabling it puts the canvas back to scale 1 and 100
// reference pixels per unit, so switching it on and off relays the canvas out at once.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Canvas;
}

namespace engine::ui {

class CanvasScaler : public UIBehaviour {
 public:
  ENGINE_TYPE_NAME("CanvasScaler")
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float referencePixelsPerUnit = 100.0f;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  Unit physicalUnit = Unit::Points;
  float fallbackScreenDPI = 96.0f;
  float defaultSpriteDPI = 96.0f;
  float dynamicPixelsPerUnit = 1.0f;

  // Applies the scale to the canvas now (only a root canvas is scaled).
  void Handle();
  // The factor ScaleWithScreenSize gives for a screen size.
  float ScaleForScreen(Vector2 screenSize) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  static void Reflect(TypeBuilder<CanvasScaler>& t);
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::CanvasScaler::ScaleMode,
                  {engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  {engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
                  {engine::ui::CanvasScaler::ScaleMode::ConstantPhysicalSize, "ConstantPhysicalSize"})
ENGINE_ENUM_NAMES(engine::ui::CanvasScaler::ScreenMatchMode,
                  {engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                  {engine::ui::CanvasScaler::ScreenMatchMode::Expand, "Expand"},
                  {engine::ui::CanvasScaler::ScreenMatchMode::Shrink, "Shrink"})
