// The steps the overlay and lesson AR strands have in common.
//
// The system keeps two sets of AR components: the overlay hub, viewer, loader and mode mask
// (ar/tracking, ar/modes) and their lesson twins (ar/lesson). They stay separate classes, since
// they differ in callbacks, limits and mask handling, but where a step is the same in both it
// lives here once:
//   - the slide into 3-D mode (viewport points from the frame time, walked one per frame),
//   - the facade walk that shows or hides content and decorations, and the surface shader swap,
//   - the side-bar sizing and the count-down step of the mode masks,
//   - the model-target request, with its guard against a loader that is gone when it arrives,
//   - the timing log line of the loaders,
//   - subscribers that end with the component that added them.
// The viewers' touch rules are in ViewerTouch.h.
//
// Everything runs on the main loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ar/AR.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Renderer;
class RectTransform;
namespace ui {
class Text;
}
}  // namespace engine

namespace globe::ardetail {

// The render pipeline's standard lit shader, and the shader that lets the camera picture of the
// real globe show through the model's surface.
inline constexpr const char* kLitShader = "Standard";
inline constexpr const char* kDepthMaskShader = "DepthMask";

// --- the slide into 3-D mode --------------------------------------------------------------------

// The viewport points of a slide: n = floor(duration / frameTime) steps from start to target,
// n + 1 points, point i at start + (target - start) * (i / n). A frame at least as long as the
// slide gives the target alone, and so does a frame time that is zero, negative or not a number
// (a paused or broken clock must not divide by zero or hang the content).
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

// Walks a slide: point i becomes the content's world position through the main camera as it is
// when the point is applied; the first at once, each further one a frame later. Ends after the
// last point, or early once the content is gone. Without a main camera a point is skipped.
engine::Task WalkSlide(engine::Ref<engine::Transform> content, ViewportSlide slide);

// --- facade -------------------------------------------------------------------------------------

// The content (when present) followed by the live decorations.
std::vector<engine::GameObject*> ContentAndDecorations(engine::GameObject* content,
                                                       const std::vector<engine::Ref<engine::GameObject>>& decorations);
// Activates each object and switches every renderer and collider in it and below it, inactive
// ones included, on (visible) or off.
void SetObjectsVisible(const std::vector<engine::GameObject*>& objects, bool visible);
// Gives each of the surface's own materials the shader found under shaderName. Nothing when the
// surface is missing or has no materials; an unknown name leaves the materials as they are.
void SetSurfaceShader(engine::Renderer* surface, const std::string& shaderName);

// --- mode masks ---------------------------------------------------------------------------------

// Each side bar is half as wide as the mask's rectangle exceeds 2048 units, and 1536 high.
void SizeSideBars(engine::RectTransform* mask, engine::RectTransform* left, engine::RectTransform* right);
// One count-down step: nothing below 0; else time goes down by one and the text shows it; at 0
// the entry dialog "Prefabs/ARModeEntry" is placed at the scene root and the text is hidden.
// Returns the dialog when this step opened it.
engine::GameObject* CountDownStep(int& time, engine::ui::Text* timer);

// The first active object at a path of names ("MaskBox/UI") anywhere in the loaded scenes: its
// first name may be any object, not only a root. A leading '/' anchors the path at a root.
engine::GameObject* FindActivePath(const std::string& path);

// --- model target -------------------------------------------------------------------------------

// Asks the AR engine for the globe's model target ("earth" of "earth.xml"). When it arrives and
// owner still exists, arrived(target) runs; when owner is gone by then, the new target's object is
// destroyed and nothing else happens; a failure is logged as an error.
void RequestGlobeTarget(engine::Component* owner, std::function<void(engine::ar::ModelTargetBehaviour*)> arrived);
inline constexpr const char* kGlobeDataset = "earth.xml";
inline constexpr const char* kGlobeTargetName = "earth";

// Logs "---------------------{step}: {ms}豪秒 {start}" and makes start now.
void LogTiming(const std::string& step, engine::DateTime& start);

// --- subscribers --------------------------------------------------------------------------------

// A subscriber keyed {owner, tag} that is skipped once owner is destroyed.
template <typename... A>
typename engine::Event<A...>::Subscriber OwnedBy(const engine::Object* owner, uintptr_t tag,
                                                 std::type_identity_t<std::function<void(A...)>> fn) {
  auto anchor = owner->anchor();
  return {std::move(fn), engine::HandlerKey{owner, tag}, [anchor] { return anchor->object != nullptr; }};
}

}  // namespace globe::ardetail
