/*
 * Scales the main canvas's background geometry by the ratio of texture width to raw image width
 * and applies it to the own rectangle.
 */
#include "frame/lessonkit/BGLayoutFixerCorvel.h"

#include "engine/scene/Codecs.h"

namespace globe {

void BGLayoutFixerCorvel::Reflect(engine::TypeBuilder<BGLayoutFixerCorvel>& t) {
  t.Field("rawImage", &BGLayoutFixerCorvel::rawImage)
      .Field("mainCanvas", &BGLayoutFixerCorvel::mainCanvas)
      .Field("bgLeft", &BGLayoutFixerCorvel::bgLeft)
      .Field("renderTextureSize", &BGLayoutFixerCorvel::renderTextureSize)
      .Field("finalTransform", &BGLayoutFixerCorvel::finalTransform)
      .Method("Fix", &BGLayoutFixerCorvel::Fix);
}

void BGLayoutFixerCorvel::Start() {
  // Replaces whatever scene data stored in the field; a transform that is no RectTransform gives
  // null, and Fix then returns early.
  finalTransform = dynamic_cast<engine::RectTransform*>(transform());
  Fix();
}

void BGLayoutFixerCorvel::Fix() {
  engine::RectTransform* own = finalTransform.get();
  if (!own || !rawImage || !mainCanvas || !bgLeft) return;
  // With 800 and a raw image 400 wide, k is 2, so a position of (100, -50) becomes (-200, 100).
  const float k = renderTextureSize / rawImage->sizeDelta().x;
  const engine::Vector2 p = rawImage->anchoredPosition();
  own->SetAnchoredPosition(engine::Vector2(-p.x, -p.y) * k);
  own->SetSizeDelta(engine::Vector2(bgLeft->sizeDelta().x, mainCanvas->sizeDelta().y) * k);
}

}  // namespace globe
