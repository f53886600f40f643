// The earth-home step scene's 3-D side: the camera per topic, the earth's season positions, its
// sea-and-land materials, its orbit line, orbit and spin.
//
// One earth ("Earth"), a sun ("Sun") and three lights ("SeaLandLight", "DayNightLight",
// "SunLight"). The components hear the topic (`switch_topic`, a TopicEnum), the season positions
// (`move_earth`, an EarthPositionEnum as an int32_t) and the bottom panel (`panel_item_pressed`,
// a detail card's code):
//   topic      camera                         lights and sun                    earth
//   start      home pose, drag turns earth    sun hidden, SunLight, DayNightLight off   home, spins 15/s
//   SEA_LAND,  home pose, drag turns earth,   SeaLandLight on, the others off   home, spins 15/s
//   NONE       pinch kept 6 to 10 from earth
//   DAY_NIGHT  the same                       DayNightLight on, the others off  home, spins 15/s
//   SEASONS    (-26.82, 16, 25) facing        sun shown, SunLight on,           circles the sun
//              (10, -8, 25); drag orbits the  the others off                    at 1/s, spins 60/s;
//              view centre; pinch unlimited                                      the orbit line shows
// Every topic change gives the earth its base material back. In the seasons topic the cards
// "Spring", "Summer", "Autumn", "Winter" move the earth (and the camera) to that position; in the
// sea-and-land topic "Land", "Sea" and "SeaLandDistribution" recolour it. The mouse wheel keeps
// the near limit of 6 in every topic and has no far limit.
//
// Registered as "EarthHome.CameraController", "EarthHome.EarthPositionController",
// "EarthHome.ChangeMaterial", "EarthHome.CircleLineRenderer", "EarthHome.Revolution" and
// "EarthHome.SelfRotation". Main thread.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/host/UEvent.h"
#include "stepscenes/StepSceneData.h"

namespace globe::EarthHome {

const char* TopicName(TopicEnum topic);

class CameraController final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.CameraController")
  static void Reflect(engine::TypeBuilder<CameraController>& t);

  static TopicEnum topic;
  static engine::Ref<engine::Transform> cameraTransform;
  static engine::Vector3 initialCameraPosition, initialEarthPosition;
  static engine::Quaternion initialCameraRotation, initialEarthRotation;
  static engine::Vector3 revolutionCenter, lookAtPosition;

  float zoomSpeed = 0.03f;
  float sensitivity = 0.06f;
  engine::Vector3 lastMousePosition, mouseDrag;

  // The seasons pose again (a scene button): announces SEASONS.
  void recover();
  void handleTransformViewAngle();
  void handleDragEarth();
  void zoomView();
  static bool isTouchedUI();

  // The summer pose's rotation: -6.014 degrees about z, then 23.1 about x, then 83.689 about y.
  static engine::Quaternion SummerRotation();

  void OnSwitchTopic(UEvent& evt);
  void OnPositionChange(UEvent& evt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

class EarthPositionController final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.EarthPositionController")
  static engine::Ref<engine::Transform> earthTransform;
  static engine::Vector3 initialEarthPosition;
  // Where each season puts the earth (winter: where it stood at the start).
  static engine::Vector3 SeasonPosition(EarthPositionEnum p);
  void OnPanelItemPressed(UEvent& evt);
  void OnPositionChange(UEvent& evt);
 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

class ChangeMaterial final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.ChangeMaterial")
  static engine::Ref<engine::Material> landMaterial, landSkinMaterial, seaMaterial, backgroundMaterial;
  static engine::Ref<engine::Renderer> earthRenderer;
  // Gives the earth a fresh material list: 2 the base; 1 the base darkened with the sea
  // brightened; 0 the base darkened with the land brightened and the land skin; other: nothing.
  static void SwitchMaterial(int type);
  void OnPanelItemPressed(UEvent& evt);
 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

// The earth's orbit line, shown in the seasons topic only.
class CircleLineRenderer final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.CircleLineRenderer")
  static void Reflect(engine::TypeBuilder<CircleLineRenderer>& t);
  float radius = 0;
  int numPoints = 360;
  engine::Vector3 revolutionCenter;
  static engine::Ref<engine::LineRenderer> line;
  void OnSwitchTopic(UEvent& evt);
 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

class Revolution final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.Revolution")
  bool isRotating = false;
  engine::Vector3 revolutionCenter;
  void OnSwitchTopic(UEvent& evt);
 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
 private:
  bool listening_ = false;
};

class SelfRotation final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthHome.SelfRotation")
  static float speed;
  bool isRotating = true;
  void OnSwitchTopic(UEvent& evt);
 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace globe::EarthHome
