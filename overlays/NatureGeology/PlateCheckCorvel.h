// The plate check of the plates view: every frame a physics ray from the AR camera towards the
// target point finds the first plate piece on the line of sight (a PlateObjectsTypeCorvel on the
// hit collider's object or a parent) and the plate controller shows that plate's highlight, a
// northern and a southern texture on the highlight mesh's two materials. A frame without a hit
// keeps the last plate; the same plate loads nothing again.
#pragma once

#include <string>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

enum class EnumPlateTypeCorvel : int32_t {
  defaultvalue = 0, FeiZhou = 1, MeiZhou = 2, NanJi = 3, OuYa = 4, TaiPingYang = 5, YinDuYang = 6
};

class PlateObjectsTypeCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("PlateObjectsTypeCorvel")
  static void Reflect(engine::TypeBuilder<PlateObjectsTypeCorvel>& t);
  EnumPlateTypeCorvel typeid_ = EnumPlateTypeCorvel::defaultvalue;  // "typeid" in scene data
};

class PlateControllerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("PlateControllerCorvel")
  static void Reflect(engine::TypeBuilder<PlateControllerCorvel>& t);

  engine::Ref<engine::MeshRenderer> highlightMesh;
  std::vector<engine::Ref<engine::Material>> material;
  EnumPlateTypeCorvel m_EnumPlateType = EnumPlateTypeCorvel::defaultvalue;
  std::string modelname = "NatureGeologyModels/loadModels/DaZhou/";

  // The northern and southern texture names of a plate.
  static std::pair<std::string, std::string> TextureNames(EnumPlateTypeCorvel type);

  void Start() override;
  void ShowHightLight(EnumPlateTypeCorvel type);
  void SetTexture(const std::string& north, const std::string& south);

 private:
  int textureRequest_ = 0;  // a texture of an earlier request that arrives late is dropped
};

class BanKuaiCheckCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("BanKuaiCheckCorvel")
  static void Reflect(engine::TypeBuilder<BanKuaiCheckCorvel>& t);

  engine::Ref<engine::Camera> m_RaycastCamera;
  engine::Ref<engine::Transform> target;
  engine::Ref<PlateControllerCorvel> continentsController;

  void Start() override;
  void Update() override;
  void CheckTarget();
};

}  // namespace globe
