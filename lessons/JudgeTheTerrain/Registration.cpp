// The library's one registration call (see engine/scene/TypeRegistry.h): the terrain judging
// lesson's ring, items, buttons and canvas, and the 3-D label outline.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/JudgeTheTerrain/JudgeTheTerrain.h"

namespace globe {

void RegisterLessonsJudgeTheTerrainLibrary() {
  using namespace judgetheterrain;
  engine::RegisterType<KnowledgeBox, engine::MonoBehaviour>("JudgeTheTerrain.KnowledgeBox");
  engine::RegisterType<Knowledge, engine::MonoBehaviour>("JudgeTheTerrain.Knowledge");
  engine::RegisterType<ButtonOperation, engine::MonoBehaviour>("JudgeTheTerrain.ButtonOperation");
  engine::RegisterType<CanvasControl, engine::MonoBehaviour>("JudgeTheTerrain.CanvasControl");
  engine::RegisterType<FixTextStyle, engine::MonoBehaviour>("FixTextStyle");
}

}  // namespace globe
