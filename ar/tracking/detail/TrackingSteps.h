// Steps of the overlay AR components (hub, viewer, loader) that are easier to read and test on
// their own: the slide's viewport points, the facade walk, the surface shader swap, the path
// lookup of the mode mask's panel and subscribers that end with the component that made them.
// Main loop only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
class Renderer;
}

namespace globe::trackingdetail {

// The viewport points of a slide: n = floor(duration / frameTime) steps, n + 1 points, point i at
// start + (target - start) * (i / n). When one frame is at least as long as the slide the target
// stands alone, and so it does for a frame time of zero, below zero or not a number: a paused or
// broken clock must neither divide by zero nor leave the content off the view centre.
class ViewportSlide {
 public:
  ViewportSlide(engine::Vector3 start, engine::Vector3 target, float duration, float frameTime);
  int count() const { return steps_ + 1; }
  engine::Vector3 At(int i) const;

 private:
  engine::Vector3 start_, target_;
  int steps_ = 0;
};

// The content (when present) followed by the decorations still alive.
std::vector<engine::GameObject*> ContentAndDecorations(engine::GameObject* content,
                                                       const std::vector<engine::Ref<engine::GameObject>>& decorations);
// Activates each object and switches every renderer and collider in it and below it, inactive
// ones included, on (visible) or off.
void SetObjectsVisible(const std::vector<engine::GameObject*>& objects, bool visible);
// Gives each of the surface's own materials the shader found under shaderName; nothing for a
// missing surface, a surface without materials or an unknown shader.
void SetSurfaceShader(engine::Renderer* surface, const std::string& shaderName);

// The object at a path of names ("ARModeMask/MaskBox/UI"), active or not, whose first name may
// be any active object of the loaded scenes, not only a root; null if none.
engine::GameObject* FindPath(const std::string& path);

// A subscriber keyed {owner, tag} that is skipped once owner is destroyed, so a process-wide
// event never calls into a component of a scene that is gone.
template <typename... A>
typename engine::Event<A...>::Subscriber OwnedBy(const engine::Object* owner, uintptr_t tag,
                                                 std::function<void(A...)> fn) {
  auto anchor = owner->anchor();
  return {std::move(fn), engine::HandlerKey{owner, tag}, [anchor] { return anchor->object != nullptr; }};
}

}  // namespace globe::trackingdetail
