// Explicit instantiation of a per-module class template for every row of the module table, so
// each template's Reflect is defined once, in its own .cpp.
#pragma once

#include "lessons/knowledge/KnowledgeModules.h"

// An explicit instantiation definition emits the class's members in the translation unit that uses
// it, so the member definitions must stand above the use. The same template and module pair may be
// instantiated once in the whole program; a second .cpp doing so breaks the one-definition rule.
#define GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, Module) \
  template class globe::knowledgepanel::Template<globe::knowledgepanel::KnowledgeModule::Module>;

// Takes the bare class name, since the namespace is added by the inner macro, and is used at
// namespace scope. The inner macro supplies the semicolons, so the use needs none. Row order has
// no effect here, but a new row after the last needs a backslash on the line before it.
#define GLOBE_KNOWLEDGE_INSTANTIATE(Template)                                            \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, YanJiangHuoDong)                             \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, BianZhiZuoYong)                              \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, DiQiaoWuZhi)                                 \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, DiQiuDaXiao)                                 \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, DiQiaoYunDong)                               \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, FengLiZuoYong)                               \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, LiuShuiZuoYong)                              \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, ShuiXunHuan)                                 \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, QiYaDaiMoShi)                                \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, YangLiuDuiQiHou)                             \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, ShiJieQiHou)                                 \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, DengGaoXian)                                 \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, GlacialErosion)                              \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, GeologyAndConstruction)                      \
  GLOBE_KNOWLEDGE_INSTANTIATE_ONE(Template, TheInfluenceOfOceanCurrentsOnNavigation)
