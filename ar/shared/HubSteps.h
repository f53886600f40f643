// The steps of the AR hubs and their target loaders, shared by the overlay strand (ar/tracking:
// CorvelTrackableHandler, DynamicLoadDatasetCorvel) and its lesson twin (ar/lesson:
// LumavoModelTrackableHandler, DynamicLoadModelDatasetLumavo).
//
// The twins stay separate classes: they differ in callbacks (only the overlay hub has
// SendTrackableState and per-scene rules), in the 3-D distance and in how they treat the mode
// mask. What they do the same way is here, once:
//   - the slide into 3-D mode: viewport points from the frame time, walked one per frame,
//   - the facade: showing or hiding content and decorations, and the surface shader swap,
//   - putting the content on the model target, switching the AR camera behaviour,
//   - hiding the mask's scanning panel by its path,
//   - the globe's model target: the request, the hand-over to the hub beside the loader with its
//     found and lost bound, and the loaders' timing log line.
//
//   slide_ = StartCoroutine(ardetail::SlideIntoView(content, 0.55f));
//   ardetail::SetContentVisible(content, decorations, false);
//   ardetail::SetSurfaceShader(polySurface.get(), ardetail::kDepthMaskShader);
//
// Everything runs on the main loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ar/AR.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Renderer;
}

namespace globe::ardetail {

// The render pipeline's standard lit shader, and the content's shader that lets the camera
// picture of the real globe show through the model's surface.
inline constexpr const char* kLitShader = "Standard";
inline constexpr const char* kDepthMaskShader = "DepthMask";
// Seconds between a found and the content showing on the globe (the scan effect's moment).
inline constexpr float kShowDelay = 0.45f;
// Seconds of the slide into 3-D mode.
inline constexpr float kSlideDuration = 0.15f;

// --- the slide into 3-D mode --------------------------------------------------------------------

// The viewport points of a slide: n = floor(duration / frameTime) steps (in float, as the frame
// time is kept: 0.15 s at 60 frames per second is 9 steps, not 8), n + 1 points, point i at
// start + (target - start) * (i / n). A frame at least as long as the slide gives the target
// alone, and so does a frame time or duration that is zero, negative, infinite or not a number:
// a paused or broken clock must neither divide by zero nor leave the content off the view centre.
// A frame a million times shorter than the slide is a fault, not a clock: the steps stay bounded.
class ViewportSlide {
 public:
  ViewportSlide(engine::Vector3 start, engine::Vector3 target, float duration, float frameTime);
  // Number of points (n + 1; 1 for the target alone).
  int count() const { return steps_ + 1; }
  engine::Vector3 At(int i) const;

 private:
  engine::Vector3 start_, target_;
  int steps_ = 0;
};

// The slide into 3-D mode as a task: the content goes under "ARCamera" (keeping its world pose),
// then slides from the viewport point (1, 1, 2 cameraLen) to (0.5, 0.5, cameraLen) in
// kSlideDuration, with the frame time of the frame it starts in. Point i becomes the content's
// world position through the main camera as it stands when the point is applied (the viewer may
// move the rig meanwhile); the first at once, each further one a frame later. Ends after the last
// point, or early once the content is gone; without a main camera a point is skipped.
engine::Task SlideIntoView(engine::Ref<engine::GameObject> content, float cameraLen);

// --- facade -------------------------------------------------------------------------------------

// Activates the content (when present) and each live decoration, and switches every renderer and
// collider in them and below them, inactive ones included, on (visible) or off.
void SetContentVisible(engine::GameObject* content, const std::vector<engine::Ref<engine::GameObject>>& decorations,
                       bool visible);
// Gives each of the surface's own materials the shader found under shaderName. Nothing when the
// surface is missing or has no materials; an unknown name leaves the materials as they are.
void SetSurfaceShader(engine::Renderer* surface, const std::string& shaderName);

// --- tracking -----------------------------------------------------------------------------------

// Switches the AR engine's camera behaviour on or off; false (and nothing done) when the loaded
// scenes have none.
bool SwitchARCamera(bool on);
// Puts the content under the target's object, keeping its world pose, then resets its local
// position, rotation and scale. Nothing when either is missing.
void PutOnTarget(engine::GameObject* content, engine::ar::ModelTargetBehaviour* target);
// Deactivates the first active object at a path of names ("ARModeMask/MaskBox/UI"), whose first
// name may sit at any depth of the loaded scenes; nothing when there is none.
void HideObjectAt(const std::string& path);

// The globe model's surface, below the model's root: material 0 the northern map, 1 the southern.
inline constexpr const char* kGlobeSurfacePath = "Earth002/polySurface4";

// --- the globe's model target -------------------------------------------------------------------

inline constexpr const char* kGlobeDataset = "earth.xml";
inline constexpr const char* kGlobeTargetName = "earth";
inline constexpr const char* kTargetObjectPrefix = "DynamicModelTarget_";

// Asks the AR engine for the globe's model target ("earth" of "earth.xml"). When it arrives and
// owner still exists, arrived(target) runs; when owner is gone by then, the new target's object is
// destroyed (a target nobody handles must not track in the next scene) and nothing else happens;
// a failure is logged as an error.
void RequestGlobeTarget(engine::Component* owner, std::function<void(engine::ar::ModelTargetBehaviour*)> arrived);

// Gives the target's object the engine's default observer event handler with the status filter
// tracked or extended-tracked, whose found and lost run the two actions.
void BindFoundAndLost(engine::ar::ModelTargetBehaviour* target, std::function<void()> found,
                      std::function<void()> lost);

// The hand-over of a new target by a loader: the target's object is named
// "DynamicModelTarget_earth", the target becomes the modelTarget of the Hub on the loader's own
// object, and its found and lost call that hub's HandleFound and HandleLost for as long as the
// hub exists. Returns the hub; null, with an error logged, when the loader's object carries none
// (the target is named but left alone).
template <typename Hub>
Hub* HandOverTarget(engine::ar::ModelTargetBehaviour* target, engine::Component* loader) {
  target->gameObject()->SetName(std::string(kTargetObjectPrefix) + kGlobeTargetName);
  Hub* hub = loader->GetComponent<Hub>();
  if (!hub) {
    engine::Log::Error(engine::Format("no {0} beside the target loader", Hub::StaticTypeName()), loader->name());
    return nullptr;
  }
  hub->SetModelTarget(target);
  engine::Ref<Hub> keep(hub);
  BindFoundAndLost(
      target, [keep] { if (Hub* h = keep.get()) h->HandleFound(); },
      [keep] { if (Hub* h = keep.get()) h->HandleLost(); });
  return hub;
}

// Logs "---------------------{step}: {ms}豪秒 {start}" (whole milliseconds from start to now, the
// fraction dropped) and makes start now.
void LogTiming(const std::string& step, engine::DateTime& start);

}  // namespace globe::ardetail
