// Tracker: the backend the AR engine's tracking pass reads, installed like the render backend.
//
// The engine (engine/ar/AR.h) owns sessions, observers, reports and placement; a tracker only
// answers what the camera device sees. The simulator (Simulator in AR.h, driven by tests, script
// lines and keys) is the tracker in place when none is installed; a device tracker derives from
// this class and is installed at start-up, and the system's code does not change.
//
// Each tracking pass calls BeginPass first, then asks TargetStatus / TargetPose for the targets
// of the enabled observers. A tracker that learns of a change between passes (a device callback
// posted to the main loop, the simulator's SetTargetStatus) calls TargetChanged, so that during a
// session the observers of that target report at once rather than in the next pass.
//
// Main thread only. The installed tracker stays across process resets (it is the machine, not
// test state).
#pragma once

#include <memory>
#include <string>

#include "engine/ar/AR.h"

namespace engine {
class Texture;
}

namespace engine::ar {

class Tracker {
 public:
  virtual ~Tracker() = default;

  // Called first in every tracking pass, after an initialisation that fell due has answered.
  virtual void BeginPass() {}
  // Frames between a request and its answer (at least 1): initialisation, model-target creation.
  virtual int InitialisationFrames() = 0;
  virtual int TargetCreationFrames() = 0;
  // Answers an initialisation that fell due: None, or the error it fails with.
  virtual InitError Initialise() = 0;
  // What the camera sees of a target now.
  virtual Status TargetStatus(const std::string& targetName) = 0;
  virtual Pose TargetPose(const std::string& targetName) = 0;
  // The picture behind the scene; null for the camera behaviour's image resource.
  virtual Texture* CameraPicture() = 0;

  // The installed tracker, or the simulator when none is.
  static Tracker& current();
  // Installs a tracker; null puts the simulator back.
  static void Install(std::shared_ptr<Tracker> tracker);
  // What the camera sees of a target changed ("*": of every target); see the top of this file.
  static void TargetChanged(const std::string& targetName);
};

}  // namespace engine::ar
