/*
 * Highlights the region of the globe that the detector touches. OnLoadCompleted collects the
 * materials of the highlight layer; trigger and collision events both lead to Touch, which turns
 * the region's type into a south and a north texture and hands them to SetTexture. Loads finish
 * later and possibly out of order, so swaps_ keeps a counter for each material slot and the newest
 * request wins.
 */
#include "overlays/ContinentsSystem/ContinentsControllerCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

namespace {
constexpr uintptr_t kLoadCompletedTag = 1;
constexpr const char* kHighlightLayerPath = "Earth002/polySurface5";
}  // namespace

void ContinentsControllerCorvel::Reflect(engine::TypeBuilder<ContinentsControllerCorvel>& t) {
  t.Field("objects", &ContinentsControllerCorvel::objects);
}

void ContinentsControllerCorvel::Awake() {
  auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>();
  if (!handler) return;
  engine::Ref<CorvelTrackableHandler> hub(handler);
  handler->LoadCompleted += engine::OwnedBy<>(this, kLoadCompletedTag, [this, hub] {
    if (hub) EarthObject = hub->ModelContent();
    OnLoadCompleted();
  });
}

void ContinentsControllerCorvel::OnLoadCompleted() {
  // Cleared before the early returns, so a globe without the layer does not leave the previous
  // globe's materials in use.
  highlightMesh = nullptr;
  material.clear();
  if (!EarthObject) return;
  engine::Transform* layer = EarthObject->transform()->Find(kHighlightLayerPath);
  highlightMesh = layer ? layer->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!highlightMesh) {
    engine::Log::Warning(std::string("ContinentsControllerCorvel: the globe has no highlight layer ") + kHighlightLayerPath);
    return;
  }
  for (engine::Material* m : highlightMesh->materials()) material.emplace_back(m);
  swaps_.assign(material.size(), 0);
}

void ContinentsControllerCorvel::Update() {
  if (!EarthObject || !EarthObject->activeSelf()) return;
  const float d = engine::Vector3::Distance(EarthObject->transform()->position(), transform()->position());
  // The y scale follows the distance to the globe: 12 units away gives (1, 12, 1). A missing or
  // hidden globe leaves the last scale.
  transform()->SetLocalScale(engine::Vector3(1, d, 1));
}

void ContinentsControllerCorvel::OnTriggerEnter(engine::Collider* other) {
  engine::Log::Info(engine::Format("_----------------------- {0}", other->name()));
  Touch(other);
}

void ContinentsControllerCorvel::OnCollisionEnter(engine::Collision* collision) {
  // GetContact(0) needs at least one contact.
  if (collision->contactCount() == 0) return;
  if (engine::Collider* other = collision->GetContact(0).otherCollider()) Touch(other);
}

void ContinentsControllerCorvel::Touch(engine::Collider* other) {
  engine::Transform* parent = other->transform()->parent();
  auto* region = parent ? parent->GetComponent<ContinentsObjectsTypeCorvel>() : nullptr;
  // A collider whose parent is missing or has no region component counts as defaultvalue, and the
  // textures for that value are loaded.
  const EnumOceanTypeCorvel type = region ? region->typeid_ : EnumOceanTypeCorvel::defaultvalue;
  const HighlightTextures textures = HighlightTexturesOf(type);
  SetTexture(textures.south, textures.north);
  currenttype = type;
}

void ContinentsControllerCorvel::SetTexture(const std::string& sname, const std::string& nname) {
  // Slot 0 takes the north texture and slot 1 the south, the reverse of the parameter order.
  LoadInto(0, nname);
  LoadInto(1, sname);
}

void ContinentsControllerCorvel::LoadInto(size_t index, const std::string& textureName) {
  // A touch can come before a globe has filled swaps_; index 1 then grows it to two entries.
  if (index >= swaps_.size()) swaps_.resize(index + 1, 0);
  // Two quick requests for one slot take 1 and 2; when texture 1 arrives, the counter reads 2 and
  // it is dropped.
  const int swap = ++swaps_[index];
  engine::Ref<ContinentsControllerCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Texture2D>(
      modelname + "/LoadModels/DaZhou/", textureName + ".png", [self, index, swap](engine::Texture2D* texture) {
        if (!self || swap != self->swaps_[index]) return;  // a newer swap owns this material
        // swaps_ can be longer than material, so the slot is checked again here.
        if (index < self->material.size() && self->material[index]) self->material[index]->SetMainTexture(texture);
      }));
}

}  // namespace globe
