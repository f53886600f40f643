// Scene and template files: any text must load what it can, report the rest and never crash.
#include <string>

#include "engine/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"

// The engine's types, loaders and script commands, as the application registers them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::RegisterEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::Log::SetSink([](engine::LogType, const std::string&) {});
    return true;
  }();
  (void)quiet;
  engine::SceneManager::CreateScene("Fuzz");
  engine::SceneFile::LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.scene");
  engine::Tasks::StopAll();
  engine::ObjectRegistry::DestroyAll();
  engine::ResetProcessState();
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  return 0;
}
