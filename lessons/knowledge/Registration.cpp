// The library's one registration call (see engine/scene/TypeRegistry.h): the knowledge-mask lesson
// family, its scene types once as bases and once per module under "<Module>.<Class>".
#include "lessons/Registration.h"

#include <string>

#include "engine/core/ProcessState.h"
#include "engine/scene/TypeRegistry.h"
#include "lessons/knowledge/KnowledgeLesson.h"

namespace globe {

namespace {
using namespace knowledge;

template <const arframe::ArFrameRow& A, const KnowledgeRow& K>
void RegisterModule() {
  static_assert(A.judgesMasks, "a knowledge-mask module's frame row judges masks");
  // The frame registers the module's plain BtnCanvas and CanvasControl; these lessons' scenes
  // place the knowledge and mask forms under their own names instead.
  const std::string module(K.module);
  engine::RegisterType<KnowledgeBtnCanvasOf<A, K>, KnowledgeBtnCanvas>((module + ".KnowledgeBtnCanvas").c_str());
  engine::RegisterType<MaskCanvasControlOf<A, K>, MaskCanvasControl>((module + ".MaskCanvasControl").c_str());
  engine::RegisterType<CanvasGroupMaskOf<K>, CanvasGroupMask>((module + ".CanvasGroupMask").c_str());
  engine::RegisterType<KnowledgeMetaOf<K>, KnowledgeMeta>((module + ".KnowledgeMeta").c_str());
  if (K.detail == DetailMode::DetailButton)
    engine::RegisterType<DetailCanvasOf<K>, DetailCanvas>((module + ".DetailCanvas").c_str());
}
}  // namespace

void RegisterLessonsKnowledgeLibrary() {
  engine::RegisterType<KnowledgeBtnCanvas, arframe::BtnCanvas>("Knowledge.BtnCanvas");
  engine::RegisterType<MaskCanvasControl, arframe::CanvasControl>("Knowledge.CanvasControl");
  engine::RegisterType<CanvasGroupMask, engine::MonoBehaviour>("Knowledge.CanvasGroupMask");
  engine::RegisterType<KnowledgeMeta, engine::MonoBehaviour>("Knowledge.KnowledgeMeta");
  engine::RegisterType<DetailCanvas, engine::MonoBehaviour>("Knowledge.DetailCanvas");
  RegisterModule<arframe::rows::kThreeMajorReligions, rows::kThreeMajorReligions>();
  engine::RegisterProcessReset([] { ResetEvents(); });
}

}  // namespace globe
