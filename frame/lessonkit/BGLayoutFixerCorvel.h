// BGLayoutFixerCorvel: lines up a background inside a view rendered into a texture with the main
// canvas's background, so the rendered view shows the part of the main background that lies
// behind the raw image that displays it.
//
// Fix(), also run once at start: with k = renderTextureSize / the x of rawImage's size, the own
// rectangle's anchored position becomes -(rawImage's anchored position) * k and its size
// (bgLeft's size x, mainCanvas's size y) * k. Without its own rectangle, or without the three
// rectangles it reads, it does nothing.
//
// Registered as "BGLayoutFixerCorvel"; callable by name: Fix.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace globe {

class BGLayoutFixerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("BGLayoutFixerCorvel")

  engine::Ref<engine::RectTransform> rawImage;    // the image that shows the rendered texture
  engine::Ref<engine::RectTransform> mainCanvas;  // the main canvas
  engine::Ref<engine::RectTransform> bgLeft;      // the main canvas's background panel
  float renderTextureSize = 800;                  // width in pixels of the rendered texture
  engine::Ref<engine::RectTransform> finalTransform;  // the own rectangle, taken at start

  void Fix();
  void Start() override;

  static void Reflect(engine::TypeBuilder<BGLayoutFixerCorvel>& t);
};

}  // namespace globe
