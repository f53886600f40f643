// AdaptiveImageBackground: makes a background image cover its parent rectangle, keeping its
// aspect ratio.
//
// When it starts: the first instance of the process computes the size from the parent rectangle
// (W, H) and its own (w, h) with a = w / h: (W, W / a) when a < W / H, else (H * a, H), and keeps
// it in _SizeDelta; every instance, in every scene, then logs
// "------------------ AdaptiveImageBackground: (x, y)" and takes that size. The cached size lives
// until the process ends (a process reset clears it). Its per-frame hook does nothing.
//
// Registered as "AdaptiveImageBackground".
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class AdaptiveImageBackground : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("AdaptiveImageBackground")

  // The size every instance takes; zero until the first instance has computed it.
  static engine::Vector2 _SizeDelta;

  void Start() override;
  void Update() override {}

  static void Reflect(engine::TypeBuilder<AdaptiveImageBackground>& t);
};

}  // namespace globe
