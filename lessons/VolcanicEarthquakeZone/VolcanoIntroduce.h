// VolcanoIntroduce: the volcano markers of the volcanic and earthquake zone lesson. A tap on a
// marker shows that volcano's text and narration in the lesson's caption panel, while the caption
// buttons keep their selection and their effect on the globe; the next caption replaces it.
//
// The component sits on an object of the globe model whose direct children are the markers, each
// named by its volcano's ID and carrying a collider (the hub switches the colliders with the
// globe's visibility). On its first frame it takes the camera of "ARCamera" and the first caption
// panel below "MainCanvas", and loads, one after the other and in list order, each volcano's
// narration "VolcanicEarthquakeZoneAudio/VolcanoAudios/" + ID + ".ogg"; a clip that fails is
// passed over.
//
// In a frame in which the primary pointer (the first touch, or the left mouse button) goes down,
// a ray from the camera through the pointer takes the nearest collider; only a direct child of
// this object counts, and only one with both a text and a loaded clip. The ray is not tested
// against the user interface: a press on a button in front of a marker does both.
//
// Registered as "VolcanicEarthquakeZone.VolcanoIntroduce" (subTitles). Main loop only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "lessons/subtitle/SubtitleFrame.h"

namespace globe::volcanic {

class VolcanoIntroduce : public engine::MonoBehaviour {
 public:
  // --- scene data ---
  std::vector<subtitle::SubTitle> subTitles;  // ID: the marker's name

  // --- run time ---
  std::map<std::string, std::string> volcanoTexts;
  std::map<std::string, engine::Ref<engine::AudioClip>> bodyAudioClips;
  engine::Ref<engine::Camera> camera;
  engine::Ref<subtitle::CTIntroductionText> ctIntroductionText;

  void Start() override;
  void Update() override;
  engine::Task ParseData();
  // The marker tapped at a screen position (pixels from the bottom-left), or null.
  engine::GameObject* MarkerAt(engine::Vector3 screen) const;
  // Shows the marker's text and narration; nothing for a marker without both.
  void Introduce(const std::string& name);

  static void Reflect(engine::TypeBuilder<VolcanoIntroduce>& t);
};

}  // namespace globe::volcanic
