/*
 * Turns the sizes of the children into the group's own totals, then turns the group's rectangle
 * into child positions and sizes. The horizontal input pass has to run first, because it rebuilds
 * the child list that the other passes read. Rows and columns then place children from the totals
 * stored for the same axis, while the grid works out its cell counts again from its rectangle.
 * Positions in all groups are finally written by SetChildAlongAxisWithScale, measured from the
 * group's top-left corner.
 */
#include "engine/ui/LayoutGroup.h"

#include <climits>

#include "engine/scene/Codecs.h"

namespace engine::ui {

// --- LayoutGroup ---------------------------------------------------------------------------------

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

// Builds a new vector on each call and skips references that no longer hold an object, so a child
// destroyed since the collection is not returned. Callers may reorder the result without touching
// rectChildren_.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  for (auto& r : rectChildren_)
    if (r) out.push_back(r.get());
  return out;
}

// Rebuilds the list from scratch in child order. The derived groups call this before computing any
// total, and the vertical input pass relies on the list it leaves behind.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (Transform* child : rect()->children()) {
    RectTransform* rt = RectTransform::From(child);
    if (!rt || !rt->alive() || !rt->gameObject()->activeInHierarchy()) continue;
    // Left out only when every ignorer on it (enabled or not) says so.
    bool anyIgnorer = false, kept = false;
    for (Component* c : rt->gameObject()->components()) {
      UIBehaviour* b = UIBehaviour::From(c);
      ILayoutIgnorer* i = b ? b->layoutRoles().ignorer : nullptr;
      if (!i) continue;
      anyIgnorer = true;
      // One ignorer that answers false is enough to keep the child, so the search can stop. With
      // two ignorers answering true and false the child stays; with both answering true it is left
      // out.
      if (!i->ignoreLayout()) {
        kept = true;
        break;
      }
    }
    if (!anyIgnorer || kept) rectChildren_.emplace_back(rt);
  }
}

void LayoutGroup::OnEnable() { WatchLayoutSettings(true); }
void LayoutGroup::OnDisable() { WatchLayoutSettings(false); }

// Fills slots 0 to 4 and returns 5. The derived groups call this first and append from the
// returned index, so the count must match the slots written.
int LayoutGroup::LayoutSettings(float* out) const {
  out[0] = static_cast<float>(padding.left);
  out[1] = static_cast<float>(padding.right);
  out[2] = static_cast<float>(padding.top);
  out[3] = static_cast<float>(padding.bottom);
  out[4] = static_cast<float>(childAlignment);
  return 5;
}

// Appends eight values after the five of the base, 13 in total, which out must be able to hold.
int HorizontalOrVerticalLayoutGroup::LayoutSettings(float* out) const {
  int n = LayoutGroup::LayoutSettings(out);
  for (float v : {spacing, float(childForceExpandWidth), float(childForceExpandHeight), float(childControlWidth),
                  float(childControlHeight), float(childScaleWidth), float(childScaleHeight), float(reverseArrangement)})
    out[n++] = v;
  return n;
}

// Also 13 floats: the base's five, then eight of the grid's own.
int GridLayoutGroup::LayoutSettings(float* out) const {
  int n = LayoutGroup::LayoutSettings(out);
  for (float v : {float(startCorner), float(startAxis), cellSize.x, cellSize.y, spacing.x, spacing.y, float(constraint),
                  float(constraintCount)})
    out[n++] = v;
  return n;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

// Treats the alignment as an index into a 3 by 3 table stored row by row: the remainder gives the
// column and the integer quotient the row, each mapped to 0, 0.5 or 1. Value 5 gives 1
// horizontally and 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Takes the content size without padding and adds the padding itself. For a width of 200, padding
// of 10 on each side and content of 100, the surplus is 80; centred, the content starts at 10 + 40
// = 50. When content is too large the surplus is negative, so centred content spills over both
// sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  float available = rect()->rect().size()[axis];
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  SetChildAlongAxisWithScale(child, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
}

// Moves the child but leaves its size alone. As both anchors are the same point, sizeDelta is the
// child's own size and can be used directly.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float scaleFactor) {
  if (!child) return;
  child->SetAnchorMin(Vector2::up());
  child->SetAnchorMax(Vector2::up());
  Vector2 ap = child->anchoredPosition();
  float size = child->sizeDelta()[axis];
  float pivot = child->pivot()[axis];
  // pos is the distance from the left or top edge, while the anchored position refers to the pivot
  // and its y axis points up, hence the negation. With pos 10, size 40, pivot 0.5 and scale 1, x
  // becomes 30 and y becomes -30.
  ap[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
  child->SetAnchoredPosition(ap);
}

// The size is written unscaled; scaleFactor affects just the pivot offset, since the local scale
// already enlarges the child on screen.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
  if (!child) return;
  child->SetAnchorMin(Vector2::up());
  child->SetAnchorMax(Vector2::up());
  Vector2 sd = child->sizeDelta();
  sd[axis] = size;
  child->SetSizeDelta(sd);
  Vector2 ap = child->anchoredPosition();
  float pivot = child->pivot()[axis];
  ap[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
  child->SetAnchoredPosition(ap);
}

// --- HorizontalOrVerticalLayoutGroup -----------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
  t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth)
      .Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// An uncontrolled child reports its current size as both min and preferred, so it is never
// squeezed in the calculation.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  if (!controlSize) {
    min = child->sizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Raises a flexible size to at least 1 but keeps a larger one. This also applies to uncontrolled
  // children: their cell grows although they keep their own size.
  if (childForceExpand) flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  // True when the axis runs across the arrangement: the vertical axis of a row or the horizontal
  // axis of a column.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  auto children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      float s = child->localScale()[axis];
      min *= s;
      preferred *= s;
      flexible *= s;
    }
    // Across the arrangement the largest child decides; along it the sizes add up.
    if (alongOtherAxis) {
      totalMin = Mathf::Max(min + combinedPadding, totalMin);
      totalPreferred = Mathf::Max(preferred + combinedPadding, totalPreferred);
      totalFlexible = Mathf::Max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // Each child added one spacing, but there is one gap fewer than children. Three children of 50
  // with spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group added none, so none is
  // taken off.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = Mathf::Max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Along the arrangement this reads the totals stored by CalcAlongAxis for the same axis, so that
// pass must have run with the current children and settings.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = rect()->rect().size()[axis];
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical ^ (axis == 1);
  auto children = rectChildren();
  // Reverses the local copy, leaving the collected order intact for the next pass.
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  if (alongOtherAxis) {
    float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      float scale = useScale ? child->localScale()[axis] : 1.0f;
      // For a group of 200 with an inner size of 180, a child with min 50 and preferred 100 gets
      // 100 without a flexible size and 180 with one. A min above the inner size wins, and the
      // child overflows.
      float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
      float startOffset = GetStartOffset(axis, required * scale);
      if (controlSize) {
        SetChildAlongAxisWithScale(child, axis, startOffset, required, scale);
      } else {
        // The child keeps its size, so the alignment is applied again to the room left inside its
        // cell.
        float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxisWithScale(child, axis, startOffset + offsetInCell, scale);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0.0f;
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // Room beyond the preferred total either shifts the whole block by the alignment, when nothing
    // is flexible, or is shared out. With 100 to spare and a flexible total of 4, each unit gets
    // 25.
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else if (GetTotalFlexibleSize(axis) > 0)
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0.0f;
  // Gives the fraction of the way from min to preferred that fits. With totals of 100 and 200 and
  // a size of 150 it is 0.5, so a child of 20 to 60 gets 40. Equal totals are skipped to avoid
  // dividing by zero; below the min total the fraction stays 0 and the children overflow.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float scale = useScale ? child->localScale()[axis] : 1.0f;
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
    } else {
      float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
      SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
    }
    // Advances by the scaled size, matching the scaled sizes summed in CalcAlongAxis.
    pos += childSize * scale + spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
// Reuses the children collected by the horizontal pass.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// --- GridLayoutGroup -------------------------------------------------------------------------------

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = static_cast<int>(rectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount;
  } else if (constraint == Constraint::FixedRowCount) {
    // The small subtraction keeps a quotient that lands just above a whole number from rounding up
    // to an extra column: 6 children in 3 rows need 2 columns, 7 need 3.
    minColumns = preferredColumns = Mathf::CeilToInt(n / static_cast<float>(constraintCount) - 0.001f);
  } else {
    minColumns = 1;
    // Prefers a roughly square grid: 10 children ask for 4 columns, while the min is a single
    // column.
    preferredColumns = Mathf::CeilToInt(Mathf::Sqrt(static_cast<float>(n)));
  }
  // Takes off the spacing after the last column: three columns of 100 with spacing 10 need 320
  // plus padding.
  SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(rectChildren().size());
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = Mathf::CeilToInt(n / static_cast<float>(constraintCount) - 0.001f);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = constraintCount;
  } else {
    // Reads the group's actual width, so the row count is right only once the horizontal layout
    // has been applied.
    float width = rect()->rect().width;
    // One spacing is added because the last cell has none after it. A width of 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3 columns; the 0.001 stops rounding error from losing
    // the third. At least one column is kept, which also protects the division below.
    int cellCountX = Mathf::Max(1, Mathf::FloorToInt((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    minRows = Mathf::CeilToInt(n / static_cast<float>(cellCountX));
  }
  float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  // Min and preferred are equal because cells have a fixed height.
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  auto children = rectChildren();
  int n = static_cast<int>(children.size());
  if (axis == 0) {
    // Sizes in the horizontal pass; positions of both axes in the vertical one.
    for (RectTransform* child : children) {
      child->SetAnchorMin(Vector2::up());
      child->SetAnchorMax(Vector2::up());
      child->SetSizeDelta(cellSize);
    }
    return;
  }
  float width = rect()->rect().size().x;
  float height = rect()->rect().size().y;
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = constraintCount;
    // Rounds up in integers: 7 children in 3 columns take 3 rows.
    if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = constraintCount;
    if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
  } else {
    // A step of zero or less would make the division meaningless, so the count is treated as
    // unlimited and cut down to the number of children below.
    cellCountX = cellSize.x + spacing.x <= 0 ? INT_MAX
                 : Mathf::Max(1, Mathf::FloorToInt((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    cellCountY = cellSize.y + spacing.y <= 0 ? INT_MAX
                 : Mathf::Max(1, Mathf::FloorToInt((height - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y)));
  }
  // Splits the corner into two flags: x is 1 for the right side, y is 1 for the bottom.
  // LowerRight, 3, sets both.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Limits the counts to cells in use, so the alignment acts on the occupied block: if 10
    // columns fit but there are 4 children, the block is 4 wide.
    actualX = Mathf::Clamp(cellCountX, 1, Mathf::Max(1, n));
    actualY = Mathf::Clamp(cellCountY, 1, Mathf::Max(1, Mathf::CeilToInt(n / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = Mathf::Clamp(cellCountY, 1, Mathf::Max(1, n));
    actualX = Mathf::Clamp(cellCountX, 1, Mathf::Max(1, Mathf::CeilToInt(n / static_cast<float>(cellsPerMainAxis))));
  }
  // Padding is left out here because GetStartOffset adds it.
  Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
  Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      // With 3 cells per row, child 5 lands in column 2 of row 1, counting from 0.
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors the cell index within the occupied block: in a block 3 wide, column 0 becomes column
    // 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(children[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(children[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

}  // namespace engine::ui
