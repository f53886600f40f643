// AspectRatioFitter: keeps its own rectangle at aspectRatio (width / height) by resizing it:
//   None                 nothing
//   WidthControlsHeight  height = width / ratio
//   HeightControlsWidth  width = height × ratio
//   FitInParent          the largest rectangle of the ratio inside the parent
//   EnvelopeParent       the smallest rectangle of the ratio that covers the parent
// The two parent modes stretch the anchors over the parent and set the size through sizeDelta,
// so the rectangle follows the parent; it sits on the parent by its pivot (centred for a centred
// pivot). A ratio of 0 or less leaves the rectangle alone. Laid out
// as a self controller by the UI pass whenever its tree changed.
#pragma once

#include "engine/scene/FieldCodec.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  ENGINE_TYPE_NAME("AspectRatioFitter")
  enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };

  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;

  void SetLayoutHorizontal() override { Fit(); }
  void SetLayoutVertical() override { Fit(); }
  int LayoutSettings(float* out) const override {
    out[0] = static_cast<float>(aspectMode);
    out[1] = aspectRatio;
    return 2;
  }
  void OnEnable() override { WatchLayoutSettings(true); }
  void OnDisable() override { WatchLayoutSettings(false); }
  static void Reflect(TypeBuilder<AspectRatioFitter>& t);

 private:
  void Fit();
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::AspectRatioFitter::AspectMode,
                  {engine::ui::AspectRatioFitter::AspectMode::None, "None"},
                  {engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight, "WidthControlsHeight"},
                  {engine::ui::AspectRatioFitter::AspectMode::HeightControlsWidth, "HeightControlsWidth"},
                  {engine::ui::AspectRatioFitter::AspectMode::FitInParent, "FitInParent"},
                  {engine::ui::AspectRatioFitter::AspectMode::EnvelopeParent, "EnvelopeParent"})
