// LayoutElement: overrides the sizes an element reports to its layout group (priority 1, so it
// wins over Image and Text); a value below 0 leaves that size to the others. ignoreLayout takes
// the element out of its group's layout altogether.
#pragma once

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Holds eight plain settings and returns them unchanged through the layout queries, so both
// Calculate passes are empty. The setters just store the value: they neither clamp it nor ask for
// a new layout. The settings watch is switched on when the component is enabled and off when it is
// disabled, and LayoutSettings supplies the current values as a flat list of floats.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  ENGINE_TYPE_NAME("LayoutElement")

  bool ignoreLayout_ = false;
  // With -1 in all six sizes, a newly added element overrides nothing until a size is set.
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;
  int layoutPriority_ = 1;

  void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
  void SetMinWidth(float v) { minWidth_ = v; }
  void SetMinHeight(float v) { minHeight_ = v; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
  void SetLayoutPriority(int p) { layoutPriority_ = p; }

  bool ignoreLayout() const override { return ignoreLayout_; }
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return minWidth_; }
  float preferredWidth() const override { return preferredWidth_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }

  // Writes eight floats, so out must have room for at least that many. The flag becomes 0 or 1 and
  // the priority is converted to float. A setting missing from this list would not show up in the
  // result.
  int LayoutSettings(float* out) const override {
    int n = 0;
    for (float v : {float(ignoreLayout_), minWidth_, minHeight_, preferredWidth_, preferredHeight_, flexibleWidth_,
                    flexibleHeight_, float(layoutPriority_)})
      out[n++] = v;
    return n;
  }
  void OnEnable() override { WatchLayoutSettings(true); }
  void OnDisable() override { WatchLayoutSettings(false); }

  static void Reflect(TypeBuilder<LayoutElement>& t);
};

}  // namespace engine::ui
