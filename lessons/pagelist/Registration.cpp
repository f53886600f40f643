// The library's one registration call (see engine/scene/TypeRegistry.h): the page-list lessons'
// controller, loader and card, once per row of the module table under the module's own names.
#include "lessons/Registration.h"

#include <cstddef>
#include <utility>

#include "engine/scene/TypeRegistry.h"
#include "lessons/pagelist/PageList.h"

namespace globe {

namespace {
using namespace pagelist;

template <PageListModule M>
void RegisterModule() {
  constexpr const PageListRow& row = RowOf(M);
  static_assert(row.module == M, "the module table's rows are in enumerator order");
  engine::RegisterType<PageListControlOf<M>, engine::MonoBehaviour>(row.controlType);
  engine::RegisterType<PageListDataOf<M>, engine::MonoBehaviour>(row.dataType);
  engine::RegisterType<PageListItemOf<M>, engine::MonoBehaviour>(row.itemType);
}

template <size_t... I>
void RegisterModules(std::index_sequence<I...>) {
  (RegisterModule<static_cast<PageListModule>(I)>(), ...);
}
}  // namespace

void RegisterLessonsPagelistLibrary() { RegisterModules(std::make_index_sequence<kPageListModuleCount>{}); }

}  // namespace globe
