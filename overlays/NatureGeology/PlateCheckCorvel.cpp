/*
 * Casts one ray per frame and turns its hit into a pair of textures. BanKuaiCheckCorvel reports
 * the plate type it meets to PlateControllerCorvel, which ignores a repeat of its current type and
 * otherwise loads two textures asynchronously. Material slot 0 takes the northern one and slot 1
 * the southern one; Start fills these slots from the mesh.
 */
#include "overlays/NatureGeology/PlateCheckCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "frame/common/UtilitiesCorvel.h"

ENGINE_ENUM_NAMES(globe::EnumPlateTypeCorvel, {globe::EnumPlateTypeCorvel::defaultvalue, "defaultvalue"},
                  {globe::EnumPlateTypeCorvel::FeiZhou, "FeiZhou"}, {globe::EnumPlateTypeCorvel::MeiZhou, "MeiZhou"},
                  {globe::EnumPlateTypeCorvel::NanJi, "NanJi"}, {globe::EnumPlateTypeCorvel::OuYa, "OuYa"},
                  {globe::EnumPlateTypeCorvel::TaiPingYang, "TaiPingYang"},
                  {globe::EnumPlateTypeCorvel::YinDuYang, "YinDuYang"})

namespace globe {

void PlateObjectsTypeCorvel::Reflect(engine::TypeBuilder<PlateObjectsTypeCorvel>& t) {
  t.Field("typeid", &PlateObjectsTypeCorvel::typeid_);
}

void PlateControllerCorvel::Reflect(engine::TypeBuilder<PlateControllerCorvel>& t) {
  t.Field("highlightMesh", &PlateControllerCorvel::highlightMesh).Field("modelname", &PlateControllerCorvel::modelname);
}

// The northern names do not follow one pattern (some end in _9131N), so they are listed rather
// than built from the type. A type without its own case gets the same texture for both halves.
std::pair<std::string, std::string> PlateControllerCorvel::TextureNames(EnumPlateTypeCorvel type) {
  switch (type) {
    case EnumPlateTypeCorvel::FeiZhou: return {"FeiZhou_9131N", "FeiZhou_S"};
    case EnumPlateTypeCorvel::MeiZhou: return {"MeiZhou_N", "MeiZhou_S"};
    case EnumPlateTypeCorvel::NanJi: return {"NanJi_N", "NanJi_S"};
    case EnumPlateTypeCorvel::OuYa: return {"OuYa_9131N", "OuYa_S"};
    case EnumPlateTypeCorvel::TaiPingYang: return {"TaiPingYang_N", "TaiPingYang_S"};
    case EnumPlateTypeCorvel::YinDuYang: return {"YinDuYang_9131N", "YinDuYang_S"};
    default: return {"gr_transparecy", "gr_transparecy"};
  }
}

void PlateControllerCorvel::Start() {
  material.clear();
  if (highlightMesh)
    for (engine::Material* m : highlightMesh->materials()) material.emplace_back(m);
}

void PlateControllerCorvel::ShowHightLight(EnumPlateTypeCorvel type) {
  // Called on every frame that hits a plate, so this test limits loading to changes: FeiZhou,
  // FeiZhou, OuYa starts two pairs of loads, not three.
  if (type == m_EnumPlateType) return;
  m_EnumPlateType = type;
  auto [north, south] = TextureNames(type);
  SetTexture(north, south);
}

void PlateControllerCorvel::SetTexture(const std::string& north, const std::string& south) {
  engine::Ref<PlateControllerCorvel> self(this);
  // Each call takes a new number and both of its loads carry it. If request 1 is still loading
  // when request 2 starts, its textures fail the comparison with 2 and cannot overwrite the newer
  // plate.
  const int request = ++textureRequest_;
  auto into = [self, request](size_t index) {
    return [self, index, request](engine::Texture2D* texture) {
      // The load may finish after the controller is gone, so self is tested before its members are
      // read.
      if (!self || !texture || request != self->textureRequest_) return;
      if (index >= self->material.size() || !self->material[index]) return;
      self->material[index]->SetMainTexture(texture);
    };
  };
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Texture2D>(modelname, north + ".png", into(0)));
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Texture2D>(modelname, south + ".png", into(1)));
}

void BanKuaiCheckCorvel::Reflect(engine::TypeBuilder<BanKuaiCheckCorvel>& t) {
  t.Field("target", &BanKuaiCheckCorvel::target).Field("continentsController", &BanKuaiCheckCorvel::continentsController);
}

void BanKuaiCheckCorvel::Start() {
  if (engine::GameObject* camera = engine::GameObject::Find("ARCamera")) m_RaycastCamera = camera->GetComponent<engine::Camera>();
}

void BanKuaiCheckCorvel::Update() { CheckTarget(); }

void BanKuaiCheckCorvel::CheckTarget() {
  if (!m_RaycastCamera || !target) return;
  const engine::Vector3 from = m_RaycastCamera->transform()->position();
  const engine::Vector3 v = target->position() - from;
  const float dist = v.magnitude();
  // A target at the camera's own position would divide by zero, so the direction is then zero.
  const engine::Vector3 direction = dist > 0.00001f ? v / dist : engine::Vector3::zero();
  engine::RaycastHit hit;
  // The ray ends at the target: with the target 6 units away, a collider at 8 is not reported.
  if (!engine::Physics::Raycast(from, direction, hit, dist, -5)) return;
  // The collider may sit on a child of the plate object, so the search climbs and the nearest
  // marked ancestor wins. A hit with no marked ancestor changes nothing.
  for (engine::Transform* t = hit.collider()->transform(); t; t = t->parent()) {
    if (auto* plate = t->gameObject()->GetComponent<PlateObjectsTypeCorvel>()) {
      if (continentsController) continentsController->ShowHightLight(plate->typeid_);
      return;
    }
  }
}

}  // namespace globe
