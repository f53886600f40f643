/*
 * Edits a transform's position, rotation and scale, whole or one axis at a time, and removes its
 * children. The single-axis setters all end in two private helpers, which read the current vector,
 * replace one component and write the whole vector back in the same space. The class keeps no
 * state: the results live in the transform passed in, which is used without a null check and so
 * must be a valid object.
 */
#include "frame/common/TransformExtensionsFunctionCorvel.h"

#include "engine/core/Mathf.h"
#include "engine/ui/Text.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// The angles go through radians and back, as the original conversion did.
constexpr float kDegToRad = 0.017453292f;
// Takes and yields degrees: 90 becomes about 1.5708 radians, then about 90 again for
// Quaternion::Euler. The round trip can change the last bits of a float, so compare resulting
// angles with a tolerance.
Quaternion FromEuler(float x, float y, float z) {
  return Quaternion::Euler(Vector3(x * kDegToRad, y * kDegToRad, z * kDegToRad) * engine::Mathf::Rad2Deg);
}
// Wraps each angle into one turn: -30 becomes 330 and 370 becomes 10.
Vector3 Normalized360(const Vector3& e) {
  return {engine::Mathf::Repeat(e.x, 360.0f), engine::Mathf::Repeat(e.y, 360.0f), engine::Mathf::Repeat(e.z, 360.0f)};
}
}  // namespace

// Axis 0 is x, 1 is y and any other value is z. The conditional yields the component itself, not a
// copy, so the assignment changes p.
void TransformExtensionsFunctionCorvel::SetPositionAxis(Transform* t, int axis, float v, bool world) {
  Vector3 p = world ? t->position() : t->localPosition();
  (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
  // The write must use the space p was read in, or the two untouched axes would move whenever the
  // parent is not at the origin.
  if (world) t->SetPosition(p);
  else t->SetLocalPosition(p);
}

// Wrapping comes before the assignment, so only the two kept axes are wrapped and v is passed on
// as given: (-30, 370, 0) with axis 2 and v = -45 gives (330, 10, -45). One rotation has several
// Euler readings, so the kept axes are those the transform reports now, not necessarily those last
// set.
void TransformExtensionsFunctionCorvel::SetEulerAxis(Transform* t, int axis, float v, bool world) {
  Vector3 e = Normalized360(world ? t->eulerAngles() : t->localEulerAngles());
  (axis == 0 ? e.x : axis == 1 ? e.y : e.z) = v;
  if (world) SetEuer(t, e.x, e.y, e.z);
  else SetLocalEuer(t, e.x, e.y, e.z);
}

void TransformExtensionsFunctionCorvel::SetLocalPosition(Transform* t, float x, float y, float z) { t->SetLocalPosition({x, y, z}); }
void TransformExtensionsFunctionCorvel::SetLocalX(Transform* t, float x) { SetPositionAxis(t, 0, x, false); }
void TransformExtensionsFunctionCorvel::SetLocalY(Transform* t, float y) { SetPositionAxis(t, 1, y, false); }
void TransformExtensionsFunctionCorvel::SetLocalZ(Transform* t, float z) { SetPositionAxis(t, 2, z, false); }
void TransformExtensionsFunctionCorvel::ResetLocalPosition(Transform* t) { t->SetLocalPosition(Vector3::zero()); }
void TransformExtensionsFunctionCorvel::SetPosition(Transform* t, float x, float y, float z) { t->SetPosition({x, y, z}); }
void TransformExtensionsFunctionCorvel::SetX(Transform* t, float x) { SetPositionAxis(t, 0, x, true); }
void TransformExtensionsFunctionCorvel::SetY(Transform* t, float y) { SetPositionAxis(t, 1, y, true); }
void TransformExtensionsFunctionCorvel::SetZ(Transform* t, float z) { SetPositionAxis(t, 2, z, true); }
void TransformExtensionsFunctionCorvel::ResetPosition(Transform* t) { t->SetPosition(Vector3::zero()); }
// Scale has only local forms here, so the size in the world still depends on the scales of the
// parents.
void TransformExtensionsFunctionCorvel::SetScale(Transform* t, float f) { t->SetLocalScale({f, f, f}); }
void TransformExtensionsFunctionCorvel::SetScale(Transform* t, float x, float y, float z) { t->SetLocalScale({x, y, z}); }
void TransformExtensionsFunctionCorvel::ResetScale(Transform* t) { t->SetLocalScale(Vector3::one()); }

void TransformExtensionsFunctionCorvel::SetLocalEuer(Transform* t, float x, float y, float z) {
  t->SetLocalRotation(FromEuler(x, y, z));
}
void TransformExtensionsFunctionCorvel::SetLocalEuerX(Transform* t, float x) { SetEulerAxis(t, 0, x, false); }
void TransformExtensionsFunctionCorvel::SetLocalEuerY(Transform* t, float y) { SetEulerAxis(t, 1, y, false); }
void TransformExtensionsFunctionCorvel::SetLocalEuerZ(Transform* t, float z) { SetEulerAxis(t, 2, z, false); }
void TransformExtensionsFunctionCorvel::ResetLocalRotation(Transform* t) { t->SetLocalRotation(Quaternion::identity()); }
void TransformExtensionsFunctionCorvel::SetEuer(Transform* t, float x, float y, float z) { t->SetRotation(FromEuler(x, y, z)); }
void TransformExtensionsFunctionCorvel::SetEuerX(Transform* t, float x) { SetEulerAxis(t, 0, x, true); }
void TransformExtensionsFunctionCorvel::SetEuerY(Transform* t, float y) { SetEulerAxis(t, 1, y, true); }
void TransformExtensionsFunctionCorvel::SetEuerZ(Transform* t, float z) { SetEulerAxis(t, 2, z, true); }
void TransformExtensionsFunctionCorvel::ResetRotation(Transform* t) { t->SetRotation(Quaternion::identity()); }

// Lays the object exactly on its parent, with the same origin, orientation and size.
void TransformExtensionsFunctionCorvel::LocalReset(Transform* t) {
  t->SetLocalPosition(Vector3::zero());
  t->SetLocalRotation(Quaternion::identity());
  t->SetLocalScale(Vector3::one());
}

void TransformExtensionsFunctionCorvel::Reset(Transform* t) {
  t->SetPosition(Vector3::zero());
  t->SetRotation(Quaternion::identity());
  t->SetLocalScale(Vector3::one());
}

void TransformExtensionsFunctionCorvel::ResetToTargetTransform(Transform* t, Transform* target) {
  // Reparenting has to come before Reset(). Keeping the world placement can change the local
  // scale, for example to 0.5 under a target of scale 2, and Reset() then sets it to one, so the
  // object takes on the target's scale.
  t->SetParent(target, true);
  Reset(t);
}

void TransformExtensionsFunctionCorvel::RemoveAllChild(Transform* t) {
  // Counting down means that no removal can shift a child still to be visited: three children go
  // as 2, 1, 0. Without children the loop starts at -1 and does nothing.
  for (int i = t->childCount() - 1; i >= 0; --i) engine::Object::Destroy(t->GetChild(i)->gameObject());
}

void TransformExtensionsFunctionCorvel::RemoveSingleChild(Transform* t, int childIndex) {
  // An index outside the list, negative ones included, is ignored.
  if (childIndex >= 0 && childIndex < t->childCount()) engine::Object::Destroy(t->GetChild(childIndex)->gameObject());
}

void TransformExtensionsFunctionCorvel::RemoveSingleChild(Transform* t, const std::string& childName) {
  if (Transform* c = t->Find(childName)) engine::Object::Destroy(c->gameObject());
}

engine::GameObject* TransformExtensionsFunctionCorvel::ParentGameobject(Transform* t) {
  // An object at the root has no parent and gives null, so callers must test the result.
  return t->parent() ? t->parent()->gameObject() : nullptr;
}

void TransformExtensionsFunctionCorvel::ChineseCharacterWithPinYin(engine::ui::Text* text, const std::string& s) {
  if (!text || s.empty()) return;
  // Calls the decoder directly, without the "#0x9FD8#" replacement that the UtilitiesCorvel method
  // of the same name makes first, so the two can show different text for the same s.
  text->SetText(UtilitiesCorvel::DecodeCodeUnitPieces(s));
}

}  // namespace globe
