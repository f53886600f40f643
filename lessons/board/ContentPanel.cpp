/*
 * Places a bottom-anchored panel by absolute height rather than by offset, so repeated calls never
 * drift.
 */
#include "lessons/board/ContentPanel.h"

using namespace engine;

namespace globe::board {

void PlacePanel(RectTransform* panel, float h, bool folded, float strip) {
  if (!panel) return;
  Vector2 at = panel->anchoredPosition();
  // With h = 400 and strip = 80, shown is y = 200 and folded is 80 - 200 = -120.
  at.y = folded ? strip - h / 2 : h / 2;
  panel->SetAnchoredPosition(at);
}

void TurnFoldArrow(ui::Image* arrow, bool folding) {
  if (arrow) arrow->transform()->Rotate(Vector3(0, 0, folding ? 180.0f : -180.0f));
}

void FoldPanel(RectTransform* panel, ui::Image* arrow, bool& hidden, float h, float strip) {
  if (!panel) return;
  hidden = !hidden;
  PlacePanel(panel, h, hidden, strip);
  TurnFoldArrow(arrow, hidden);
}

}  // namespace globe::board
