/*
 * Turns a press on a volcano marker into a caption with narration. Start finds the camera and the
 * caption panel and launches ParseData, which fills two maps keyed by volcano ID. Update then
 * sends a press through MarkerAt to Introduce, which looks the marker's name up in both maps, so
 * names and IDs must match exactly.
 */
#include "lessons/VolcanicEarthquakeZone/VolcanoIntroduce.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "frame/lessonkit/Util.h"

namespace globe::volcanic {

namespace {
constexpr const char* kVolcanoAudio = "VolcanicEarthquakeZoneAudio/VolcanoAudios/";

// Whether the primary pointer went down this frame, and where.
bool PrimaryDown(engine::Vector3& at) {
  // While a touch exists the mouse is not consulted, so one press is not judged by both. The
  // position is written even when the result is false.
  if (engine::Input::touchCount() > 0) {
    engine::Touch t = engine::Input::GetTouch(0);
    at = {t.position.x, t.position.y, 0};
    return t.phase == engine::TouchPhase::Began;
  }
  at = engine::Input::mousePosition();
  return engine::Input::GetMouseButtonDown(0);
}
}  // namespace

void VolcanoIntroduce::Reflect(engine::TypeBuilder<VolcanoIntroduce>& t) {
  t.Field("subTitles", &VolcanoIntroduce::subTitles);
}

void VolcanoIntroduce::Start() {
  if (engine::GameObject* ar = engine::GameObject::Find("ARCamera")) camera = ar->GetComponent<engine::Camera>();
  if (engine::GameObject* canvas = engine::GameObject::Find("MainCanvas"))
    ctIntroductionText = canvas->GetComponentInChildren<subtitle::CTIntroductionText>(true);
  StartCoroutine(ParseData());
}

engine::Task VolcanoIntroduce::ParseData() {
  engine::Ref<VolcanoIntroduce> self(this);
  // The loop works on a copy because it is suspended during each load, when the component and its
  // list may go away; self is tested again on every round for the same reason.
  const std::vector<subtitle::SubTitle> list = subTitles;
  for (const subtitle::SubTitle& entry : list) {
    if (!self) co_return;
    // The text is stored before its clip is loaded, so a marker can have one without the other for
    // a while. A repeated ID overwrites the earlier text.
    self->volcanoTexts[entry.ID] = entry.subTitle;
    const std::string id = entry.ID;
    engine::Task clip = Util::LoadFileFromAddress<engine::AudioClip>(kVolcanoAudio + id + ".ogg", [self, id](engine::AudioClip* c) {
      if (self && c) self->bodyAudioClips[id] = c;
    });
    co_await std::move(clip);
  }
}

void VolcanoIntroduce::Update() {
  engine::Vector3 at;
  if (!PrimaryDown(at)) return;
  if (engine::GameObject* marker = MarkerAt(at)) Introduce(marker->name());
}

engine::GameObject* VolcanoIntroduce::MarkerAt(engine::Vector3 screen) const {
  if (!camera) return nullptr;
  engine::RaycastHit hit;
  // Only one hit is examined, so another collider in front of a marker blocks it.
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit)) return nullptr;
  engine::Transform* hitTransform = hit.collider() ? hit.collider()->transform() : nullptr;
  // Markers nested deeper, and every other collider, are not this lesson's.
  if (!hitTransform || hitTransform->parent() != transform()) return nullptr;
  return hitTransform->gameObject();
}

void VolcanoIntroduce::Introduce(const std::string& name) {
  auto text = volcanoTexts.find(name);
  auto clip = bodyAudioClips.find(name);
  // Leaving here keeps the current caption as it is.
  if (text == volcanoTexts.end() || clip == bodyAudioClips.end() || !clip->second || !ctIntroductionText) return;
  ctIntroductionText->SetData(text->second, clip->second.get());
}

}  // namespace globe::volcanic
