/*
 * Turns an object each frame and can trace a target point's orbit by turning that same object.
 * OnEnable adds the LineRenderer that line() looks up later; Update draws first and then applies
 * the turn of the frame. DrawLine borrows the object's transform for its samples and restores the
 * pose, so tracing adds no motion.
 */
#include "overlays/base/RotateObjectCorvel.h"

#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Renderer.h"

namespace globe {

void RotateObjectCorvel::Reflect(engine::TypeBuilder<RotateObjectCorvel>& t) {
  t.Field("direction", &RotateObjectCorvel::direction)
      .Field("speed", &RotateObjectCorvel::speed)
      .Field("ShowLine", &RotateObjectCorvel::ShowLine)
      .Field("ShowOnLoad", &RotateObjectCorvel::ShowOnLoad)
      .Field("usingCenter", &RotateObjectCorvel::usingCenter)
      .Field("LineWidth", &RotateObjectCorvel::LineWidth)
      .Field("targetTrans", &RotateObjectCorvel::targetTrans)
      .Field("lineMaterial", &RotateObjectCorvel::lineMaterial);
}

engine::LineRenderer* RotateObjectCorvel::line() const { return GetComponent<engine::LineRenderer>(); }

void RotateObjectCorvel::OnEnable() {
  // A line already on the object is kept with its own material and enabled state, so enabling
  // again does not add a second.
  if (!ShowLine || line()) return;
  auto* added = gameObject()->AddComponent<engine::LineRenderer>();
  added->SetPositionCount(linePosCount);
  if (lineMaterial) added->SetSharedMaterial(lineMaterial.get());
  added->SetWidths(LineWidth * scale, LineWidth * scale);
  added->SetEnabled(ShowOnLoad);
}

void RotateObjectCorvel::Update() {
  if (ShowLine) DrawLine();
  transform()->Rotate(direction * (engine::Time::deltaTime() * speed));
}

void RotateObjectCorvel::DrawLine() {
  engine::LineRenderer* orbit = line();
  if (!orbit || !targetTrans) return;
  engine::Transform* self = transform();
  const engine::Vector3 position = self->position();
  const engine::Quaternion rotation = self->rotation();
  orbit->SetWidths(LineWidth * scale, LineWidth * scale);
  // Made once and reused. As a child of the object it is carried along by each sampling turn.
  if (!childObject) {
    childObject = engine::GameObject::Create("OrbitPoint");
    childObject->transform()->SetParent(self, false);
  }
  engine::Vector3 point = targetTrans->position();
  if (usingCenter)
    if (auto* renderer = targetTrans->GetComponent<engine::Renderer>()) point = renderer->bounds().center;
  // Placed anew on each draw, since the target may have moved relative to this object.
  childObject->transform()->SetPosition(point);
  if (orbit->positionCount() != linePosCount) orbit->SetPositionCount(linePosCount);
  for (int i = 0; i < linePosCount; ++i) {
    // The turn comes before the sample: with direction (0, 1, 0) point 0 lies at 4 degrees, point
    // 89 at 360 and point 100 at 404.
    self->Rotate(direction * LineStepDegrees);
    orbit->SetPosition(i, childObject->transform()->position());
  }
  self->SetPositionAndRotation(position, rotation);
}

}  // namespace globe
