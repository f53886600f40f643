// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/Exercises/AnswerButtonCorvel.h"
#include "overlays/Exercises/AnswersLayoutTemplateCorvel.h"
#include "overlays/Exercises/ExercicesTimerCorvel.h"
#include "overlays/Exercises/ExerciseResultsCorvel.h"
#include "overlays/Exercises/ExercisesUICorvel.h"

namespace globe {

// Puts six component types into the engine's type registry, pairing each with its base class and
// with the exact string that scene data must carry. AnswerLayoutTempate3Corvel is the one type
// with a base from this same library, and that base is registered just ahead of it. The spellings,
// odd ones included, are lookup keys, so changing one here breaks the scenes that use it.
void RegisterOverlaysExercisesLibrary() {
  engine::RegisterType<AnswerButtonCorvel, engine::MonoBehaviour>("AnswerButtonCorvel");
  engine::RegisterType<AnswersLayoutTemplateCorvel, engine::MonoBehaviour>("AnswersLayoutTemplateCorvel");
  engine::RegisterType<AnswerLayoutTempate3Corvel, AnswersLayoutTemplateCorvel>("AnswerLayoutTempate3Corvel");
  engine::RegisterType<ExercicesTimerCorvel, engine::MonoBehaviour>("ExercicesTimerCorvel");
  engine::RegisterType<ExerciseResultsCorvel, engine::MonoBehaviour>("ExerciseResultsCorvel");
  engine::RegisterType<ExercisesUICorvel, engine::MonoBehaviour>("ExercisesUICorvel");
}

}  // namespace globe
