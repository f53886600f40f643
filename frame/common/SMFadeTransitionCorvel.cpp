#include "frame/common/SMFadeTransitionCorvel.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "frame/common/SMTransitionUtilsCorvel.h"

namespace globe {

namespace detail {

bool ProcessFade(SMTransitionStateCorvel state, float duration, float elapsed, engine::ui::Image* load,
                 engine::ui::Image* fish, float& progress) {
  float t = state == SMTransitionStateCorvel::In ? duration - elapsed : elapsed;
  progress = SMTransitionUtilsCorvel::SmoothProgress(0, duration, t);
  for (engine::ui::Image* image : {load, fish}) {
    if (!image) continue;
    engine::Color c = image->color();
    c.a = progress;
    image->SetColor(c);
  }
  return elapsed < duration;
}

}  // namespace detail

void SMFadeTransitionCorvel::Reflect(engine::TypeBuilder<SMFadeTransitionCorvel>& t) {
  t.Field("duration", &SMFadeTransitionCorvel::duration)
      .Field("load", &SMFadeTransitionCorvel::load)
      .Field("fish", &SMFadeTransitionCorvel::fish);
}

void SMFadeTransitionCorvel::Awake() {
  if (!load) engine::Log::Error("load texture is missing", name());
}

void SMFadeTransitionCorvel::Prepare() { engine::Log::Info("prepare do something when loading"); }

bool SMFadeTransitionCorvel::Process(float elapsed) {
  return detail::ProcessFade(state, duration, elapsed, load.get(), fish.get(), progress);
}

}  // namespace globe
