/*
 * Field bindings and per-frame work of small components that act through their own object's
 * transform. One copies poses in Update and another turns its object in LateUpdate, so the turn
 * uses the positions that the frame's Update calls have left. The plane placement has no engine
 * callback here and waits for a call to SetPosY. The classes share no state; what differs between
 * objects comes from the reflected fields.
 */
#include "overlays/SolarSystem/OverlaySceneBehavioursCorvel.h"

#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace globe {

using engine::Quaternion;
using engine::Vector3;

void FrameSelectCorvel::Reflect(engine::TypeBuilder<FrameSelectCorvel>& t) {
  t.Field("TagCorvel", &FrameSelectCorvel::TagCorvel).Field("ID", &FrameSelectCorvel::ID);
}

void FaceCameraCorvel::Reflect(engine::TypeBuilder<FaceCameraCorvel>& t) {
  t.Field("rotationOffset", &FaceCameraCorvel::rotationOffset)
      .Field("forceToWorldUp", &FaceCameraCorvel::forceToWorldUp)
      .Field("forceCameraUp", &FaceCameraCorvel::forceCameraUp);
}

void FaceCameraCorvel::LateUpdate() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Runs from the camera to the object: a camera at (0, 0, -10) and an object at the origin give
  // (0, 0, 10).
  FaceDirection(transform()->position() - cam->transform()->position());
}

void FaceCameraCorvel::FaceDirection(Vector3 forward) {
  const float length = forward.magnitude();
  const Quaternion offset = Quaternion::Euler(rotationOffset);
  // LookRotation of the zero vector is the identity.
  auto look = [&](Vector3 up) {
    // The length test comes before the division, so an object standing at the camera's position
    // gets the offset rotation alone.
    return length > 1e-5f ? Quaternion::LookRotation(forward / length, up) : Quaternion::identity();
  };
  if (forceCameraUp) {
    engine::Camera* cam = engine::Camera::main();
    const Vector3 up = cam ? cam->transform()->up() : Vector3::up();
    transform()->SetRotation(look(up) * offset);
  } else if (forceToWorldUp) {
    const Quaternion r = look(Vector3::up()) * offset;
    // Rebuilding from y alone drops pitch and roll, including those that rotationOffset brought
    // in.
    transform()->SetRotation(Quaternion::Euler(0, r.eulerAngles().y, 0));
  } else {
    transform()->SetRotation(look(Vector3::up()) * offset);
  }
}

void ObjectFollowerCorvel::Reflect(engine::TypeBuilder<ObjectFollowerCorvel>& t) {
  t.Field("transPos", &ObjectFollowerCorvel::transPos)
      .Field("transRotation", &ObjectFollowerCorvel::transRotation)
      .Field("usingGyro", &ObjectFollowerCorvel::usingGyro);
}

void ObjectFollowerCorvel::Update() {
  if (transPos) {
    if (engine::SceneManager::GetActiveScene().name() == "SunMoonSystem") {
      // The scaling is about the world origin: a target at (10, 0, 0) puts this object at (13, 0,
      // 0).
      transform()->SetPosition(transPos->position() * 1.3f);
      return;
    }
    transform()->SetPosition(transPos->position());
  }
  // The two references work independently. The return above sits inside the transPos branch, so
  // with transPos unset the rotation is copied in "SunMoonSystem" too.
  if (transRotation) transform()->SetRotation(transRotation->rotation());
}

void PlaneControllerCorvel::Reflect(engine::TypeBuilder<PlaneControllerCorvel>& t) {
  t.Field("m_SceneType", &PlaneControllerCorvel::m_SceneType);
}

void PlaneControllerCorvel::SetPosY() {
  engine::Transform* plane = transform()->Find("Plane");
  if (!plane) return;
  switch (m_SceneType) {
    case SceneType::SunMoonSystem:
      plane->SetLocalPosition(Vector3(0, 1000, 770));
      break;
    case SceneType::AeroSpace:
      plane->SetLocalPosition(Vector3(0, -131, 770));
      break;
    default: {
      // The child keeps its world x and z as local values, as the overlays' planes always did.
      const Vector3 world = plane->position();
      plane->SetLocalPosition(Vector3(world.x, GetYValue(static_cast<int>(m_SceneType)), world.z));
      break;
    }
  }
}

// The cases are the integer values of SceneType, so renumbering the enum changes the heights.
// Cases 1 and 4 repeat the y values written out in SetPosY, which does not call this for those two
// types.
float PlaneControllerCorvel::GetYValue(int sceneType) {
  switch (sceneType) {
    case 0: return -55;
    case 1: return 1000;
    case 2: return -200;
    case 3: return 1000;
    case 4: return -131;
    default: return -1;
  }
}

void SolarSystemObjectTypeCorvel::Reflect(engine::TypeBuilder<SolarSystemObjectTypeCorvel>& t) {
  t.Field("type", &SolarSystemObjectTypeCorvel::type);
}

}  // namespace globe
