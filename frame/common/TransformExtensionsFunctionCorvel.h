// Setters and resets of position, rotation and scale, and child removal, on a transform.
// Angles are in degrees; the local forms work relative to the parent, the others on world values.
#pragma once

#include <string>

#include "engine/core/Bounds.h"
#include "engine/scene/GameObject.h"

namespace engine::ui {
class Text;
}

namespace globe {

class TransformExtensionsFunctionCorvel {
 public:
  static void SetLocalPosition(engine::Transform* t, float x, float y, float z);
  static void SetLocalX(engine::Transform* t, float x);
  static void SetLocalY(engine::Transform* t, float y);
  static void SetLocalZ(engine::Transform* t, float z);
  static void ResetLocalPosition(engine::Transform* t);
  static void SetPosition(engine::Transform* t, float x, float y, float z);
  static void SetX(engine::Transform* t, float x);
  static void SetY(engine::Transform* t, float y);
  static void SetZ(engine::Transform* t, float z);
  static void ResetPosition(engine::Transform* t);
  static void SetScale(engine::Transform* t, float f);
  static void SetScale(engine::Transform* t, float x, float y, float z);
  static void ResetScale(engine::Transform* t);
  // "Euer" is the name the whole system calls these by.
  static void SetLocalEuer(engine::Transform* t, float x, float y, float z);
  static void SetLocalEuerX(engine::Transform* t, float x);
  static void SetLocalEuerY(engine::Transform* t, float y);
  static void SetLocalEuerZ(engine::Transform* t, float z);
  static void ResetLocalRotation(engine::Transform* t);
  static void SetEuer(engine::Transform* t, float x, float y, float z);
  static void SetEuerX(engine::Transform* t, float x);
  static void SetEuerY(engine::Transform* t, float y);
  static void SetEuerZ(engine::Transform* t, float z);
  static void ResetRotation(engine::Transform* t);
  // Local position zero, local rotation identity, local scale one.
  static void LocalReset(engine::Transform* t);
  // World position zero, world rotation identity, local scale one.
  static void Reset(engine::Transform* t);
  // Makes target the parent (keeping the world placement), then Reset().
  static void ResetToTargetTransform(engine::Transform* t, engine::Transform* target);
  // Destroys every child object, the last first, at the end of the frame.
  static void RemoveAllChild(engine::Transform* t);
  static void RemoveSingleChild(engine::Transform* t, int childIndex);
  static void RemoveSingleChild(engine::Transform* t, const std::string& childName);
  static engine::GameObject* ParentGameobject(engine::Transform* t);
  // Writes s into the UI text with its hexadecimal character codes resolved ("a#0x0101#b" gives
  // "aāb"); an empty s leaves the text as it is.
  static void ChineseCharacterWithPinYin(engine::ui::Text* text, const std::string& s);
  // Re-centres the object on its parent (rotation and scale kept); returns the box it measured.
  static engine::Bounds AdjustToParentCenter(engine::Transform* t);

 private:
  static void SetPositionAxis(engine::Transform* t, int axis, float v, bool world);
  static void SetEulerAxis(engine::Transform* t, int axis, float v, bool world);
};

}  // namespace globe
