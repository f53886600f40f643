// CommonSceneUtil: the holder of the one app-wide CommonSceneStateItem.
//
//   if (!globe::CommonSceneUtil::Instance().enableVR) gameObject()->SetActive(false);
//
// The record is made on first use and lives in memory only. A process reset (the end of a test,
// the end of an embedded run) puts it back to its defaults, so a new run never sees the last
// run's mute or coins. Main thread.
#pragma once

#include "frame/host/CommonSceneStateItem.h"

namespace globe {

class CommonSceneUtil {
 public:
  // The app-wide scene state; the same record for the whole run.
  static CommonSceneStateItem& Instance();

 private:
  static CommonSceneStateItem& _instance();
};

}  // namespace globe
