// The UI pass: what runs each frame to place canvas trees, lay them out and advance colour fades.
// Internal to the UI layer.
#pragma once

namespace engine::ui::detail {

// Scalers, root rectangles, placement and layout of every active canvas tree.
void UpdateCanvases();
// Ensures the frame systems of the UI layer are registered (they register at load; a test that
// cleared the frame's systems can call this).
void RegisterFrameSystems();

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
