#include "frame/config/ExercisesCorvel.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace globe {

engine::Vector2 ExerciseCorvel::ToVector2(const ConfigText& pos) {
  if (IsNullOrEmpty(pos)) return {};
  const std::vector<std::string> pieces =
      engine::Split(engine::Trim(*pos), U',', engine::SplitOptions::RemoveEmptyEntries);
  if (pieces.size() != 2) return {};
  // A piece that is not a number is content gone wrong; the answer then sits at the origin like
  // any other unusable position rather than stopping the quiz.
  const std::optional<float> x = engine::TryParseFloat(pieces[0]);
  const std::optional<float> y = engine::TryParseFloat(pieces[1]);
  if (!x || !y) return {};
  return {*x, *y};
}

}  // namespace globe
