// RotateObjectCorvel: turns its object every frame by direction x speed degrees a second about
// its own axes and, with ShowLine, draws the orbit that a target point describes as it turns.
//
//   pivot (at the globe's centre, RotateObjectCorvel direction (0, 1, 0), ShowLine, targetTrans)
//     └─ satellite (targetTrans)   -> the satellite circles the globe on a drawn line
//
// The line is a LineRenderer on the object, added when the component is enabled (linePosCount
// points, lineMaterial, width LineWidth; drawn only when ShowOnLoad). Each frame the object is
// turned in steps of direction x 4 degrees (0.2 x 20) from its pose, 101 times, and the line takes
// the world position that a helper child placed at the target (the centre of its renderer's
// bounds with usingCenter) reaches after each step; then the pose is put back. For a unit axis
// 101 steps of 4 degrees close the circle, which runs through the target's point after 90 steps.
// Without targetTrans no line is drawn. Disabling the component stops the motion.
//
// Registered as "RotateObjectCorvel" with the scene fields direction, speed, ShowLine, ShowOnLoad,
// usingCenter, LineWidth, targetTrans and lineMaterial.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class RotateObjectCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("RotateObjectCorvel")
  static void Reflect(engine::TypeBuilder<RotateObjectCorvel>& t);

  // The turn of each step of the orbit line, times direction (degrees).
  static constexpr float LineStepDegrees = 0.2f * 20.0f;

  engine::Vector3 direction = engine::Vector3(0, 1, 0);
  float speed = 20;
  bool ShowLine = false;
  bool ShowOnLoad = false;
  bool usingCenter = false;
  float LineWidth = 1;
  engine::Ref<engine::Transform> targetTrans;
  engine::Ref<engine::Material> lineMaterial;

  void OnEnable() override;
  void Update() override;

  // Draws the orbit line now (the per-frame step does it before turning).
  void DrawLine();
  // The orbit line, once the component has been enabled with ShowLine.
  engine::LineRenderer* line() const;

 private:
  int linePosCount = 101;
  engine::Ref<engine::GameObject> childObject;
  float scale = 1;
};

}  // namespace globe
