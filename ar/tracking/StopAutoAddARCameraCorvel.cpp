/*
 * Unsubscribes the AR engine's scene-loaded camera attach once, then removes itself.
 */
#include "ar/tracking/StopAutoAddARCameraCorvel.h"

#include <exception>
#include <string>

#include "engine/ar/AR.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace globe {

void StopAutoAddARCameraCorvel::Awake() {
  try {
    engine::SceneManager::sceneLoaded -= engine::ar::AREngine::SceneLoadedAttachKey();
    // Reads the result of the removal back; the throw sends a handler that is still subscribed to
    // the same warning as other failures.
    if (engine::ar::AREngine::SceneLoadedAttachSubscribed())
      throw std::runtime_error("the AR engine's scene-loaded camera attach is still subscribed");
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("StopAutoAddARCamera: ") + e.what(), name());
  }
  // Outside the try, so it also runs after a failure.
  Destroy(this);
}

}  // namespace globe
