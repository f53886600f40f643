#include "frame/common/LoadTexCorvel.h"

#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace globe {

void LoadTexCorvel::Reflect(engine::TypeBuilder<LoadTexCorvel>& t) {
  t.Field("PathPic", &LoadTexCorvel::PathPic)
      .Field("startFrame", &LoadTexCorvel::startFrame)
      .Field("playSpeed", &LoadTexCorvel::playSpeed)
      .Field("onMiddleAnimationAction", &LoadTexCorvel::onMiddleAnimationAction)
      .Method("Init", &LoadTexCorvel::Init)
      .Method("startAnimation", &LoadTexCorvel::startAnimation)
      .Method("StopAnimation", &LoadTexCorvel::StopAnimation);
}

void LoadTexCorvel::TakeFrames() {
  framesTaken_ = true;
  texRenderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
  allS.clear();
  for (engine::Texture2D* tex : engine::Resources::LoadAll<engine::Texture2D>(PathPic))
    allS.emplace_back(tex);
}

void LoadTexCorvel::Awake() {
  // A run started before the object was ever active has taken the frames already; its own
  // activation must not hide it again.
  if (framesTaken_) return;
  n = startFrame;
  TakeFrames();
  Init();
}

void LoadTexCorvel::Update() {
  if (!isPlaying) return;
  myTime += engine::Time::deltaTime();
  if (myTime > playSpeed) {
    next();
    myTime = 0;
  }
}

void LoadTexCorvel::Init() {
  if (texRenderer) {
    texRenderer->SetEnabled(false);
    gameObject()->SetActive(false);
  }
  isPlaying = false;
}

void LoadTexCorvel::startAnimation() {
  if (!framesTaken_) TakeFrames();
  isPlaying = true;
  n = startFrame;
  myTime = 0;
  next();
}

void LoadTexCorvel::StopAnimation() {
  isPlaying = false;
  if (texRenderer) texRenderer->SetEnabled(false);
  gameObject()->SetActive(false);
  n = 0;
}

void LoadTexCorvel::next() {
  const int count = static_cast<int>(allS.size());
  // Nothing to show on, or nothing left to show: the run is over.
  if (n >= count - 1 || n < 0 || !texRenderer) {
    StopAnimation();
    return;
  }
  if (engine::Material* m = texRenderer->material()) m->SetMainTexture(allS[static_cast<size_t>(n)].get());
  texRenderer->SetEnabled(true);
  gameObject()->SetActive(true);
  ++n;
  if (n - startFrame == count / 2) onMiddleAnimationAction.Invoke();
}

}  // namespace globe
