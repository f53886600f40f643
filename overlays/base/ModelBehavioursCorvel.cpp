/*
 * Implements four independent scene behaviours and the function that registers them. Each Reflect
 * lists the members known by name. AnimationFX finds its Animation in Start; its show and hide
 * calls then change the speed of one named state and switch a pair of objects. LookSun and rot
 * work in Update, while trail scaling happens just when called.
 */
#include "overlays/base/ModelBehavioursCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

void ParticleScalerCorvel::Reflect(engine::TypeBuilder<ParticleScalerCorvel>& t) {
  t.Field("particleScale", &ParticleScalerCorvel::particleScale)
      .Method("ScaleTrailRenderers", &ParticleScalerCorvel::ScaleTrailRenderers);
}

// Works on the current widths, so calls compound: factor 2 and then 0.5 gives the first widths
// back, while factor 0 cannot be undone by another call.
void ParticleScalerCorvel::ScaleTrailRenderers(float factor) {
  for (engine::TrailRenderer* trail : GetComponentsInChildren<engine::TrailRenderer>(false))
    trail->SetWidths(trail->startWidth() * factor, trail->endWidth() * factor);
}

void AnimationFX::Reflect(engine::TypeBuilder<AnimationFX>& t) {
  t.Field("sunObj", &AnimationFX::sunObj)
      .Field("sunObjOut", &AnimationFX::sunObjOut)
      .Field("moonObj", &AnimationFX::moonObj)
      .Field("moonObjOut", &AnimationFX::moonObjOut)
      .Method("ShowSun", &AnimationFX::ShowSun)
      .Method("HideSun", &AnimationFX::HideSun)
      .Method("ShowMoon", &AnimationFX::ShowMoon)
      .Method("HideMoon", &AnimationFX::HideMoon);
}

// Needs the Animation on this same object. Without one anm stays empty and later speed changes do
// nothing, though the objects still switch.
void AnimationFX::Start() {
  anm = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
  if (engine::Animation* a = anm.get())
    for (engine::AnimationState* s : a->states()) s->speed = normalSpeed;
}

void AnimationFX::SetStateSpeed(const char* state, float speed) {
  if (engine::Animation* a = anm.get())
    if (engine::AnimationState* s = a->GetState(state)) s->speed = speed;
}

// The Refs are taken by value so that the coroutine keeps its own copies across the waits; each
// step tests them again.
engine::Task AnimationFX::Blink(engine::Ref<engine::GameObject> a, engine::Ref<engine::GameObject> b) {
  auto set = [a, b](bool on) {
    if (a) a->SetActive(on);
    if (b) b->SetActive(on);
  };
  set(true);
  // With the first set(true) this gives on at 0 s, off at 0.1, on at 0.2, off at 0.3 and on at
  // 0.4, so the blink ends lit.
  for (bool on : {false, true, false, true}) {
    co_await engine::WaitForSeconds(0.1f);
    set(on);
  }
}

void AnimationFX::ShowSun() {
  // 0.03 against the default normalSpeed of 0.5 slows the state to about a seventeenth.
  SetStateSpeed("sun", 0.03f);
  StartCoroutine(Blink(sunObj, sunObjOut));
}

void AnimationFX::HideSun() {
  if (sunObj) sunObj->SetActive(false);
  if (sunObjOut) sunObjOut->SetActive(false);
  SetStateSpeed("sun", normalSpeed);
}

void AnimationFX::ShowMoon() {
  SetStateSpeed("moon", 0.03f);
  StartCoroutine(Blink(moonObj, moonObjOut));
}

void AnimationFX::HideMoon() {
  if (moonObj) moonObj->SetActive(false);
  if (moonObjOut) moonObjOut->SetActive(false);
  SetStateSpeed("moon", normalSpeed);
}

void LookSun::Reflect(engine::TypeBuilder<LookSun>& t) { t.Field("sunObj", &LookSun::sunObj); }

void LookSun::Update() {
  engine::GameObject* sun = sunObj.get();
  if (!sun) return;
  const engine::Vector3 away = transform()->position() - sun->transform()->position();
  // At the sun's own position there is no direction to face, so the rotation stays as it was.
  if (away.sqrMagnitude() == 0) return;
  transform()->SetRotation(engine::Quaternion::LookRotation(away, transform()->up()));
}

void rot::Reflect(engine::TypeBuilder<rot>& t) { t.Field("speed", &rot::speed); }

// Scaling by the frame time keeps the spin independent of the frame rate: 50 degrees a second over
// a 0.02 s frame is 1 degree.
void rot::Update() { transform()->Rotate(engine::Vector3::up(), speed * engine::Time::deltaTime(), engine::Space::Self); }

void RegisterModelBehaviours() {
  engine::RegisterType<ParticleScalerCorvel, engine::MonoBehaviour>("ParticleScalerCorvel");
  engine::RegisterType<AnimationFX, engine::MonoBehaviour>("AnimationFX");
  engine::RegisterType<LookSun, engine::MonoBehaviour>("LookSun");
  engine::RegisterType<rot, engine::MonoBehaviour>("rot");
}

}  // namespace globe
