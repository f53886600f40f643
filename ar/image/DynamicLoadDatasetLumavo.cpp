#include "ar/image/DynamicLoadDatasetLumavo.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"

namespace globe {

namespace {

// The first component of an active object in the loaded scenes whose registered type is (or
// derives from) the named one.
engine::Component* FindComponentOfTypeName(const std::string& typeName) {
  const engine::TypeInfo* wanted = engine::TypeRegistry::Find(typeName);
  if (!wanted) return nullptr;
  for (engine::Component* c : engine::FindObjectsOfType<engine::Component>()) {
    const engine::TypeInfo* type = engine::TypeRegistry::Of(*c);
    if (type && type->IsA(*wanted)) return c;
  }
  return nullptr;
}

}  // namespace

void DynamicLoadDatasetLumavo::Reflect(engine::TypeBuilder<DynamicLoadDatasetLumavo>& t) {
  t.Field("dataSetName", &DynamicLoadDatasetLumavo::dataSetName);
}

void DynamicLoadDatasetLumavo::Awake() {
  if (engine::Component* init = FindComponentOfTypeName(kARInitializationType)) {
    // Switched off first: it goes at the end of the frame, and must not start the model-target
    // strand's AR set-up in the meantime.
    init->gameObject()->SetActive(false);
    engine::Object::Destroy(init->gameObject());
  }

  if (auto* prefab = engine::Resources::Load<engine::Prefab>(kARCameraPath)) {
    engine::GameObject* rig = engine::Instantiate(prefab);
    rig->SetName("ARCamera");
    rig->transform()->SetAsFirstSibling();
  } else {
    engine::Log::Error(std::string("DynamicLoadDatasetLumavo: no built-in AR camera '") + kARCameraPath + "'");
  }

  for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>())
    if (r->enabled()) r->SetEnabled(false);
}

}  // namespace globe
