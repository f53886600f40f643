// LoadTexCorvel: plays the textures of a built-in resource folder on its object's renderer, one
// after another (the scan effect that runs over the globe when it is found is one).
//
//   scan->startAnimation();                       // shows PathPic's texture startFrame at once
//   scan->onMiddleAnimationAction.AddListener([] { ... });   // halfway through each run
//
// On creation the component takes its object's renderer and every texture of the folder PathPic
// (in file-name order, so frames are named to sort in play order), then hides itself: renderer
// disabled, object inactive. A run shows texture startFrame at once and then the next one each
// time more than playSpeed seconds of frame time have gathered (at most one change per frame; the
// remainder is dropped). It stops, hidden, when the next texture would be the folder's last one,
// so the last texture is never shown; a folder of fewer than two textures shows nothing. When the
// number of textures shown in the run reaches half the folder's count (rounded down),
// onMiddleAnimationAction is called, once per run. startAnimation during a run restarts it.
//
// A component whose object has never been active has not taken its textures yet; startAnimation
// takes them first, so it works on such an object too (the object's first activation then does
// not hide it again). A negative startFrame ends the run at once, like one past the end.
// Registered as "LoadTexCorvel" with the fields PathPic, startFrame, playSpeed and
// onMiddleAnimationAction; scene data may call startAnimation, StopAnimation and Init.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Renderer;
class Texture2D;
}  // namespace engine

namespace globe {

class LoadTexCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("LoadTexCorvel")
  static void Reflect(engine::TypeBuilder<LoadTexCorvel>& t);

  std::string PathPic = "Pic";  // built-in resource folder of the frames
  int startFrame = 0;           // index of the first texture of a run
  float playSpeed = 0.1f;       // seconds per frame
  engine::BoundEvent<> onMiddleAnimationAction;

  // Hides the animation (renderer disabled, object inactive) and stops it.
  void Init();
  // Runs the sequence from startFrame, showing the first texture at once.
  void startAnimation();
  // Stops and hides the animation; the next run counts from 0 again.
  void StopAnimation();
  // Shows the next texture, or ends the run.
  void next();

  void Awake() override;
  void Update() override;

 private:
  // Takes the renderer and the folder's textures, once.
  void TakeFrames();

  engine::Ref<engine::Renderer> texRenderer;
  std::vector<engine::Ref<engine::Texture2D>> allS;
  int n = 0;
  float myTime = 0;
  bool isPlaying = false;
  bool framesTaken_ = false;
};

}  // namespace globe
