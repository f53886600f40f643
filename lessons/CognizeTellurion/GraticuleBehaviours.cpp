/*
 * Fades two colours in each of two materials and keeps labels turned like the camera while
 * animator states play. Entering a state arms the fade or looks objects up by name, updates derive
 * alphas from the state's progress and write them to the material, and leaving a fading state sets
 * them back to 0. The isUpdating flag ends the writing once the fade is nearly complete. The label
 * states share TurnWith, while AnimationColor stands apart with a single recolouring method.
 */
#include "lessons/CognizeTellurion/GraticuleBehaviours.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"

namespace globe::graticule {

namespace {
// Lies just under the final alpha of 0.5. The north-south fade passes it at a progress of about
// 0.99, the east-west fade, whose alpha climbs twice as fast, at about 0.995.
constexpr float kStop = 0.49f;

// The fade's progress: the fraction of the current round, and 1 once a first round is over. The
// fade stops when it nears its end, but a frame may step over the last hundredth of the round; a
// progress that wrapped to the next round's start would then fade in again every round.
float Progress(const engine::AnimatorStateInfo& info) {
  return info.normalizedTime >= 1.0f ? 1.0f : std::fmod(info.normalizedTime, 1.0f);
}

// Any missing link, from the animator to the renderer, gives null; callers then skip the writing
// while the fade's progress is still followed.
engine::Material* MaterialOf(engine::Animator* animator, const char* child) {
  engine::Transform* t = animator ? animator->transform()->Find(child) : nullptr;
  auto* renderer = t ? t->GetComponent<engine::Renderer>() : nullptr;
  return renderer ? renderer->material() : nullptr;
}

// Sets a colour's alpha and keeps its colour.
void SetAlpha(engine::Material* m, const char* property, float alpha) {
  engine::Color c = m->GetColor(property);
  c.a = alpha;
  m->SetColor(property, c);
}

void ShowChildren(engine::GameObject* group, bool on) {
  if (!group) return;
  engine::Transform* t = group->transform();
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(on);
}

// The group's children take the camera's world rotation.
void TurnWith(engine::GameObject* group, engine::GameObject* camera) {
  if (!group || !camera) return;
  engine::Transform* t = group->transform();
  // Copying the camera's rotation leaves the labels parallel to the view instead of each aiming at
  // the camera's position.
  const engine::Quaternion rotation = camera->transform()->rotation();
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->SetRotation(rotation);
}
}  // namespace

NorthSouthAlpha NorthSouthAt(float t) { return {std::min(t, 0.5f), t > 0.5f ? t - 0.5f : 0.0f}; }

// Both stay at 0 before 0.5; then the west rises until 0.75 and the east after it, so 0.6 gives
// west 0.2 and 0.9 gives east 0.3. From 0.75 on, west reads 0 but is not meant to be written:
// westUnchanged tells the caller to leave the material's last value.
EastWestAlpha EastWestAt(float t) {
  EastWestAlpha a{0, false, 0};
  if (t >= 0.5f && t < 0.75f) a.west = 2 * (t - 0.5f);
  if (t >= 0.75f) {
    a.westUnchanged = true;
    a.east = 2 * (t - 0.75f);
  }
  return a;
}

// --- NorthAndSouthAlphaBehaviour --------------------------------------------------------------

void NorthAndSouthAlphaBehaviour::Reflect(engine::TypeBuilder<NorthAndSouthAlphaBehaviour>& t) {
  t.Field("isUpdating", &NorthAndSouthAlphaBehaviour::isUpdating)
      .Field("NorthAndSouthLabel", &NorthAndSouthAlphaBehaviour::NorthAndSouthLabel)
      .Field("camera", &NorthAndSouthAlphaBehaviour::camera);
}

void NorthAndSouthAlphaBehaviour::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) {
  isUpdating = true;
  // Looked up anew at each entry; if a name is not found, the helpers do nothing.
  camera = engine::GameObject::Find("ARCamera");
  NorthAndSouthLabel = engine::GameObject::Find("NorthAndSouthLabel");
  ShowChildren(NorthAndSouthLabel.get(), true);
}

void NorthAndSouthAlphaBehaviour::OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& info, int) {
  if (isUpdating) {
    const NorthSouthAlpha a = NorthSouthAt(Progress(info));
    if (engine::Material* m = MaterialOf(animator, "NorthAndSouth")) {
      SetAlpha(m, "_BottomColor", a.bottom);
      SetAlpha(m, "_TopColor", a.top);
    }
    // Tested after the writing, so the last alphas reach the material before the fade stops.
    if (a.top >= kStop) isUpdating = false;
  }
  // Stays outside the fade's block because the labels must follow the camera for as long as the
  // state lasts.
  TurnWith(NorthAndSouthLabel.get(), camera.get());
}

void NorthAndSouthAlphaBehaviour::OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
  isUpdating = false;
  // Clears what the fade left behind, so the next entry starts transparent.
  if (engine::Material* m = MaterialOf(animator, "NorthAndSouth")) {
    SetAlpha(m, "_BottomColor", 0);
    SetAlpha(m, "_TopColor", 0);
  }
  ShowChildren(NorthAndSouthLabel.get(), false);
}

// --- EastAndWestAlphaBehaviour ----------------------------------------------------------------

void EastAndWestAlphaBehaviour::Reflect(engine::TypeBuilder<EastAndWestAlphaBehaviour>& t) {
  t.Field("isUpdating", &EastAndWestAlphaBehaviour::isUpdating);
}

void EastAndWestAlphaBehaviour::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) { isUpdating = true; }

void EastAndWestAlphaBehaviour::OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& info, int) {
  if (!isUpdating) return;
  const EastWestAlpha a = EastWestAt(Progress(info));
  if (engine::Material* m = MaterialOf(animator, "EastAndWest")) {
    // Writing a.west in the last quarter would blank the west colour while the east one appears.
    if (!a.westUnchanged) SetAlpha(m, "_WestColor", a.west);
    SetAlpha(m, "_EastColor", a.east);
  }
  if (a.east >= kStop) isUpdating = false;
}

void EastAndWestAlphaBehaviour::OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
  isUpdating = false;
  if (engine::Material* m = MaterialOf(animator, "EastAndWest")) {
    SetAlpha(m, "_WestColor", 0);
    SetAlpha(m, "_EastColor", 0);
  }
}

// --- the label behaviours ---------------------------------------------------------------------

void LatitudeLabelBehaviour::Reflect(engine::TypeBuilder<LatitudeLabelBehaviour>& t) {
  t.Field("LatitudeLabel", &LatitudeLabelBehaviour::LatitudeLabel).Field("camera", &LatitudeLabelBehaviour::camera);
}

void LatitudeLabelBehaviour::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) {
  LatitudeLabel = engine::GameObject::Find("LatitudeLabel");
  camera = engine::GameObject::Find("ARCamera");
}

void LatitudeLabelBehaviour::OnStateUpdate(engine::Animator*, const engine::AnimatorStateInfo&, int) {
  TurnWith(LatitudeLabel.get(), camera.get());
}

void LongitudeLabelBehaviour::Reflect(engine::TypeBuilder<LongitudeLabelBehaviour>& t) {
  t.Field("LongitudeLabel", &LongitudeLabelBehaviour::LongitudeLabel).Field("camera", &LongitudeLabelBehaviour::camera);
}

void LongitudeLabelBehaviour::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) {
  LongitudeLabel = engine::GameObject::Find("LongitudeLabel");
  camera = engine::GameObject::Find("ARCamera");
}

void LongitudeLabelBehaviour::OnStateUpdate(engine::Animator*, const engine::AnimatorStateInfo&, int) {
  TurnWith(LongitudeLabel.get(), camera.get());
}

// --- AnimationColor ---------------------------------------------------------------------------

void AnimationColor::Reflect(engine::TypeBuilder<AnimationColor>& t) {
  t.Method("ChangeLongitudeColor", &AnimationColor::ChangeLongitudeColor);
}

// Recolours the direct children that have a renderer and passes over the rest; without the
// DQY_JingXian child nothing happens.
void AnimationColor::ChangeLongitudeColor() {
  engine::Transform* meridians = transform()->Find("DQY_JingXian");
  if (!meridians) return;
  for (int i = 0; i < meridians->childCount(); ++i)
    if (auto* renderer = meridians->GetChild(i)->GetComponent<engine::Renderer>())
      renderer->material()->SetColor(engine::Color(0.39f, 0.98f, 0.98f, 1));
}

}  // namespace globe::graticule
