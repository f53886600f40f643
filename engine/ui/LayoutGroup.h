// Layout groups: place and size the children of a rectangle.
//
// LayoutGroup (the base) collects the children that take part (active, with a RectTransform, not
// ignoring layout), reports the group's own min/preferred/flexible sizes to its parent, and places
// children with anchors at the top-left corner of the group (both anchors (0, 1)), padding
// inside its rectangle, and childAlignment deciding where spare room goes.
//
// HorizontalLayoutGroup / VerticalLayoutGroup put the children in a row / column with `spacing`
// between them. Along the row, children get their min size, then a share of the room up to their
// preferred size (the same fraction for all), then the rest in proportion to their flexible size
// (childForceExpand makes every flexible size at least 1); across it, each child fills the inner
// height (width) within its min and (with a flexible size) the group's size or (without) its
// preferred size. With childControlWidth/Height off, the child keeps its own size on that axis and
// is only placed (aligned within its cell). childScaleWidth/Height count the child's local scale.
// reverseArrangement places the last child first.
//
// GridLayoutGroup places children in cells of cellSize with spacing, filling along startAxis from
// startCorner; constraint fixes the column or row count (constraintCount), Flexible fits as many
// columns as the width holds.
#pragma once

#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  ENGINE_TYPE_NAME("LayoutGroup")

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The children taking part, as collected by the last horizontal input pass.
  std::vector<RectTransform*> rectChildren() const;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }
  int layoutPriority() const override { return 0; }
  int LayoutSettings(float* out) const override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<LayoutGroup>& t);

 protected:
  RectTransform* rect() const { return rectTransform(); }
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float scaleFactor);
  void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size, float scaleFactor);

  std::vector<Ref<RectTransform>> rectChildren_;

 private:
  Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  ENGINE_TYPE_NAME("HorizontalOrVerticalLayoutGroup")
  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;

  int LayoutSettings(float* out) const override;
  static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool childForceExpand, float& min,
                     float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  ENGINE_TYPE_NAME("HorizontalLayoutGroup")
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  ENGINE_TYPE_NAME("VerticalLayoutGroup")
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  ENGINE_TYPE_NAME("GridLayoutGroup")
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  int LayoutSettings(float* out) const override;
  static void Reflect(TypeBuilder<GridLayoutGroup>& t);

 private:
  void SetCellsAlongAxis(int axis);
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::GridLayoutGroup::Constraint,
                  {engine::ui::GridLayoutGroup::Constraint::Flexible, "Flexible"},
                  {engine::ui::GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
                  {engine::ui::GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"})
