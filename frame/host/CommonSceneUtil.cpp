/*
 * Makes the shared record and registers its reset once, on first use; the reset assigns defaults
 * in place, so held references stay valid.
 */
#include "frame/host/CommonSceneUtil.h"

#include "engine/core/ProcessState.h"

namespace globe {

CommonSceneStateItem& CommonSceneUtil::_instance() {
  static CommonSceneStateItem state;
  static const bool registered = [] {
    engine::RegisterProcessReset([] { state = CommonSceneStateItem{}; });
    return true;
  }();
  (void)registered;
  return state;
}

CommonSceneStateItem& CommonSceneUtil::Instance() { return _instance(); }

}  // namespace globe
