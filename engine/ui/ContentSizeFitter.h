// ContentSizeFitter: sizes its own rectangle to what its content asks for, per axis: its min size,
// its preferred size (the children's sizes through a layout group, a text's preferred size), or
// nothing (Unconstrained). The anchors are kept (SetSizeWithCurrentAnchors).
#pragma once

#include "engine/scene/FieldCodec.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  ENGINE_TYPE_NAME("ContentSizeFitter")
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  int LayoutSettings(float* out) const override {
    out[0] = static_cast<float>(horizontalFit);
    out[1] = static_cast<float>(verticalFit);
    return 2;
  }
  void OnEnable() override { WatchLayoutSettings(true); }
  void OnDisable() override { WatchLayoutSettings(false); }
  static void Reflect(TypeBuilder<ContentSizeFitter>& t);

 private:
  void HandleSelfFittingAlongAxis(int axis);
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::ContentSizeFitter::FitMode,
                  {engine::ui::ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
                  {engine::ui::ContentSizeFitter::FitMode::MinSize, "MinSize"},
                  {engine::ui::ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"})
