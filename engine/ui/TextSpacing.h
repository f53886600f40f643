// TextSpacing: letter and line spacing for a UI text, as a mesh modifier (MeshModifier.h).
//
// Each character from the second on moves (column - 1) x spacing_x to the right and
// (line - 1) x spacing_y down. Lines are found from the vertices, not the layout: a character
// whose smallest x is not more than 10 units right of the current line's first character starts
// a new line (column 1); the first character is column 1 of line 1. Nothing changes when both
// spacings are 0, the component is not active and enabled, or the text has no vertices.
//
// Registered as "TextSpacing" (spacing_x, spacing_y). Main thread.
#pragma once

#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/ui/MeshModifier.h"

namespace engine::ui {

class TextSpacing : public BaseMeshEffect {
 public:
  ENGINE_TYPE_NAME("TextSpacing")
  static constexpr int VERTEXT_RANGE = 6;  // vertices per character

  float spacing_x = 0.0f;
  float spacing_y = 0.0f;

  void ModifyMesh(std::vector<UIVertex>& stream) override;

  static void Reflect(TypeBuilder<TextSpacing>& t);

 private:
  std::vector<UIVertex> vertexs_;  // reused between rebuilds
};

}  // namespace engine::ui
