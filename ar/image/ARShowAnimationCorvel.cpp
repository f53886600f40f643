/*
 * Pops a part up by zeroing its scale and then starting one randomly delayed scale tween.
 */
#include "ar/image/ARShowAnimationCorvel.h"

#include "engine/core/Random.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"

namespace globe {

void ARShowAnimationCorvel::Reflect(engine::TypeBuilder<ARShowAnimationCorvel>& t) {
  t.Field("endValue", &ARShowAnimationCorvel::endValue).Method("Show", &ARShowAnimationCorvel::Show);
}

void ARShowAnimationCorvel::Show() {
  // Zeroed before the tween is made, so the part stays collapsed throughout its delay.
  transform()->SetLocalScale(engine::Vector3::zero());
  engine::DOScale(transform(), endValue, kDuration).SetDelay(engine::Random::Range(0.0f, kMaxDelay));
}

}  // namespace globe
