// Installs how the lesson toolkit's detail buttons start the AR engine (DetailBtnControll::OpenVR):
// the lesson toolkit sits below the AR layer and cannot call it itself. Installed once when the
// AR lesson library loads; it is wiring, so a process reset keeps it.
#include "engine/ar/AR.h"
#include "frame/lessonkit/DetailBtnControll.h"

namespace {
const bool kInstalled = [] {
  globe::DetailBtnControll::initializeAREngine = [] { engine::ar::AREngine::Initialize(); };
  return true;
}();
}  // namespace
