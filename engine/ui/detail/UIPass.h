// The UI pass: what runs each frame to place canvas trees, lay them out and advance colour fades.
// Internal to the UI layer.
#pragma once

#include <cstdint>

namespace engine {
class Transform;
}

namespace engine::ui {
class UIBehaviour;
}

namespace engine::ui::detail {

// Scalers and root rectangles of every active canvas, then placement and layout of the canvas
// trees that changed since their last pass (see "Layout marks" below); force: every tree.
void UpdateCanvases(bool force = false);

// Layout marks. A change that can move or resize something in a canvas tree marks the tree
// (the hierarchy root above t): RectTransform setters and pose, parent and sibling changes,
// objects and UI behaviours becoming active or inactive, a graphic's layout or vertices going
// dirty, a layout element's or controller's settings (watched while enabled, since their fields
// are public), LayoutRebuilder::MarkLayoutForRebuild. What the pass itself changes marks nothing.
void MarkLayoutDirty(Transform* t);
void WatchLayoutSettings(UIBehaviour* b);
void UnwatchLayoutSettings(UIBehaviour* b);
// Canvas trees placed and laid out so far (the layout benchmark reads it).
int64_t canvasTreesLaidOut();
// The UI layer's frame systems (the player's table, engine/player/FrameSystems.cpp):
// "ui.event-system", in the Input phase after input sampling: place and lay out the canvas trees
// that changed, then run the current event system (raycasts see this frame's layout);
void EventSystemPass();
// "ui.layout", in the Render phase: place and lay out the trees that changed since (by Update and
// LateUpdate: they show this frame), then Canvas::willRenderCanvases. ("ui.cross-fades", in the
// Animation phase, is Graphic::UpdateCrossFades: colour and alpha fades of graphics.)
void LayoutPass();

}  // namespace engine::ui::detail

#include <vector>

namespace engine {
class Canvas;
}

namespace engine::ui {
class Graphic;
}

namespace engine::ui::detail {

// The canvas that sorts c's contents: c itself when it is a root or overrides sorting, else the
// nearest such canvas above it.
Canvas* SortingCanvas(Canvas* c);
// The drawn graphics under a sorting canvas in drawing order (index = depth); nested canvases
// that override sorting are left out (they sort their own contents).
std::vector<Graphic*> GraphicsInDrawOrder(Canvas* sortingCanvas);

}  // namespace engine::ui::detail
