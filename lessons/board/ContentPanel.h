// The fold of a lesson's content panel: a panel anchored at the bottom edge with its pivot at its
// middle, shown at anchored y = h / 2 (x kept), folded down so that only a strip of it stays in
// view (anchored y = strip - h / 2). The fold state is the caller's flag; the fold arrow image
// turns by +180 degrees about z when the panel folds and by -180 when it opens.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace globe::board {

// Places panel (none: nothing) at its shown or folded height for a panel h units tall.
void PlacePanel(engine::RectTransform* panel, float h, bool folded, float strip);
// Turns arrow (none: nothing) for a fold (folding) or an opening.
void TurnFoldArrow(engine::ui::Image* arrow, bool folding);
// The arrow's click: opens a folded panel, folds a shown one, and flips hidden. Without a panel
// nothing changes.
void FoldPanel(engine::RectTransform* panel, engine::ui::Image* arrow, bool& hidden, float h, float strip);

}  // namespace globe::board
