// Shadow and Outline: effects the renderer adds to a graphic's geometry; data only here.
// Shadow draws a copy offset by effectDistance in effectColor; Outline draws four such copies
// around the graphic. useGraphicAlpha multiplies the effect's alpha by the graphic's.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/scene/FieldCodec.h"

namespace engine::ui {

class Shadow : public UIBehaviour {
 public:
  ENGINE_TYPE_NAME("Shadow")
  Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
  Vector2 effectDistance = Vector2(1.0f, -1.0f);
  bool useGraphicAlpha = true;
  static void Reflect(TypeBuilder<Shadow>& t);
};

class Outline : public Shadow {
 public:
  ENGINE_TYPE_NAME("Outline")
};

}  // namespace engine::ui
