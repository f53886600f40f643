// The library's one registration call (see engine/scene/TypeRegistry.h): the knowledge-mask lesson
// family, its scene types once as bases and once per module under "<Module>.<Class>"; and the
// knowledge-panel lesson frame and its introduction panel, once per module of its module table:
// KnowledgePanel, KnowledgeMeta and IntroducePanel for every module, CanvasControl for the modules
// with a lesson canvas.
#include "lessons/Registration.h"

#include <string>
#include <utility>

#include "engine/core/ProcessState.h"
#include "engine/scene/TypeRegistry.h"
#include "lessons/knowledge/CanvasControl.h"
#include "lessons/knowledge/IntroducePanel.h"
#include "lessons/knowledge/KnowledgeLesson.h"
#include "lessons/knowledge/KnowledgeModules.h"
#include "lessons/knowledge/KnowledgePanel.h"
#include "lessons/knowledge/KnowledgePanels.h"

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
  if (K.detail != DetailMode::DetailButton)
    engine::RegisterType<IntroducePanelOf<K>, IntroducePanel>((module + ".IntroducePanel").c_str());
  if (K.detail == DetailMode::TwoLevelPanels) {
    engine::RegisterType<SecondIntroducePanelOf<K>, SecondIntroducePanel>((module + ".SecondIntroducePanel").c_str());
    engine::RegisterType<ButtonGroupOf<K>, ButtonGroup>((module + ".ButtonGroup").c_str());
  }
}

template <knowledgepanel::KnowledgeModule M>
void RegisterPanelModule() {
  using namespace knowledgepanel;
  const std::string name = RowOf(M).name;
  engine::RegisterType<ModuleKnowledgePanel<M>, engine::MonoBehaviour>((name + ".KnowledgePanel").c_str());
  engine::RegisterType<ModuleKnowledgeMeta<M>, engine::MonoBehaviour>((name + ".KnowledgeMeta").c_str());
  engine::RegisterType<ModuleIntroducePanel<M>, engine::MonoBehaviour>((name + ".IntroducePanel").c_str());
  if (RowOf(M).home != HomeLookup::NoCanvas)
    engine::RegisterType<ModuleCanvasControl<M>, engine::MonoBehaviour>((name + ".CanvasControl").c_str());
}

template <size_t... I>
void RegisterPanelModules(std::index_sequence<I...>) {
  (RegisterPanelModule<static_cast<knowledgepanel::KnowledgeModule>(I)>(), ...);
}
}  // namespace

void RegisterLessonsKnowledgeLibrary() {
  engine::RegisterType<KnowledgeBtnCanvas, arframe::BtnCanvas>("Knowledge.BtnCanvas");
  engine::RegisterType<MaskCanvasControl, arframe::CanvasControl>("Knowledge.CanvasControl");
  engine::RegisterType<CanvasGroupMask, engine::MonoBehaviour>("Knowledge.CanvasGroupMask");
  engine::RegisterType<KnowledgeMeta, engine::MonoBehaviour>("Knowledge.KnowledgeMeta");
  engine::RegisterType<DetailCanvas, engine::MonoBehaviour>("Knowledge.DetailCanvas");
  engine::RegisterType<IntroducePanel, engine::MonoBehaviour>("Knowledge.IntroducePanel");
  engine::RegisterType<SecondIntroducePanel, engine::MonoBehaviour>("Knowledge.SecondIntroducePanel");
  engine::RegisterType<ButtonGroup, engine::MonoBehaviour>("Knowledge.ButtonGroup");
  RegisterModule<arframe::rows::kThreeMajorReligions, rows::kThreeMajorReligions>();
  RegisterModule<arframe::rows::kLanguageDistribution, rows::kLanguageDistribution>();
  RegisterModule<arframe::rows::kShiJieQiWen, rows::kShiJieQiWen>();
  engine::RegisterProcessReset([] { ResetEvents(); });
  RegisterPanelModules(std::make_index_sequence<knowledgepanel::kKnowledgeModuleCount>{});
}

}  // namespace globe
