/*
 * Turns reported area ids into a pair of textures on the globe's highlight mesh. Two inputs meet
 * here: the model's load event supplies the mesh, and the emit event, heard only between OnEnable
 * and OnDisable, supplies the ids. HandleHighlight drops repeats and looks the id up, then
 * SetTexture passes the two paths to the painter, which fetches the mesh through a callback.
 */
#include "lessons/ContinentsAndOceans/HighlightHandler.h"

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "frame/lessonkit/HighlightEventDelegation.h"

namespace globe::continentsandoceans {

namespace {
// A subscription is keyed by its owner and one of these tags, so a removal must name the tag it
// was added with.
constexpr uintptr_t kLoadedTag = 1;
constexpr uintptr_t kEmitTag = 2;
}  // namespace

const AreaTextures* AreaOf(std::string_view typeId) {
  for (const AreaTextures& a : kAreas)
    if (a.typeId == typeId) return &a;
  return nullptr;
}

void HighlightHandler::Reflect(engine::TypeBuilder<HighlightHandler>& t) {
  t.Method("HandleHighlight", &HighlightHandler::HandleHighlight);
}

void HighlightHandler::Awake() {
  engine::GameObject* target = engine::GameObject::Find("ObjectTarget");
  auto* hub = target ? target->GetComponent<LumavoModelTrackableHandler>() : nullptr;
  if (!hub) return;
  hub->LoadCompleted += engine::OwnedBy<>(this, kLoadedTag, [this] { OnModelArrived(); });
  hub_ = hub;
}

void HighlightHandler::OnEnable() {
  HighlightEventDelegation::emit +=
      engine::OwnedBy<std::string>(this, kEmitTag, [this](std::string typeId) { HandleHighlight(typeId); });
}

void HighlightHandler::OnDisable() {
  HighlightEventDelegation::emit -= engine::HandlerKey{this, kEmitTag};
}

// Runs on every LoadCompleted. A missing link in the chain gives a null mesh, an empty material
// list and a null target instead of stopping halfway.
void HighlightHandler::OnModelArrived() {
  engine::GameObject* content = hub_ ? hub_->ModelContent() : nullptr;
  engine::Transform* area = content ? content->transform()->Find("Earth002/EarthArea") : nullptr;
  highlightMesh = area ? area->GetComponent<engine::MeshRenderer>() : nullptr;
  // Emptied first, or a second load would append its materials to those of the earlier model.
  materials.clear();
  if (highlightMesh)
    for (engine::Material* m : highlightMesh->materials()) materials.emplace_back(m);
  // Added only once; later loads just retarget the existing control.
  if (!highLightControl) highLightControl = gameObject()->AddComponent<HighLightControl>();
  highLightControl->target = highlightMesh ? highlightMesh->transform() : nullptr;
}

void HighlightHandler::HandleHighlight(const std::string& typeId) {
  // An empty optional equals no string, so the first report passes whatever its id.
  if (preTypeId == typeId) return;
  // Stored before the lookup, so "Asia", an unknown id and "Asia" again paints Asia twice, while
  // the unknown id itself paints nothing.
  preTypeId = typeId;
  if (const AreaTextures* area = AreaOf(typeId)) SetTexture(std::string(area->north), std::string(area->south));
}

void HighlightHandler::SetTexture(const std::string& nname, const std::string& sname) {
  engine::Ref<HighlightHandler> self(this);
  painter_.Paint(this, modelname + nname + ".png", modelname + sname + ".png",
                 [self]() -> engine::MeshRenderer* { return self ? self->highlightMesh.get() : nullptr; });
}

}  // namespace globe::continentsandoceans
