// Animation of many objects: N objects, each with an Animation component playing a looping clip
// of position and rotation curves, stepped as the frame's animator step does, against a plain
// loop that evaluates the same curves and writes the same values to the same transforms.
// Each iteration times both; the counters give nanoseconds per transform for each and their
// ratio (animated / plain).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using Clock = std::chrono::steady_clock;

engine::AnimationClip* MakeClip() {
  engine::AnimationClip* clip = engine::AnimationClip::Create("Bench");
  clip->wrapMode = engine::WrapMode::Loop;
  const char* pos[] = {"localPosition.x", "localPosition.y", "localPosition.z"};
  const char* rot[] = {"localRotation.x", "localRotation.y", "localRotation.z", "localRotation.w"};
  for (int i = 0; i < 3; ++i)
    clip->SetCurve("", "Transform", pos[i],
                   engine::AnimationCurve({{0, 0}, {0.5f, 1.0f + i}, {1, 0.5f}, {2, 0}}));
  for (int i = 0; i < 4; ++i)
    clip->SetCurve("", "Transform", rot[i],
                   engine::AnimationCurve({{0, i == 3 ? 1.0f : 0.0f}, {1, 0.5f}, {2, i == 3 ? 1.0f : 0.0f}}));
  return clip;
}

void BM_AnimatedTransforms(benchmark::State& state) {
  engine::ObjectRegistry::DestroyAll();
  engine::ResetProcessState();
  engine::SceneManager::CreateScene("Bench");
  engine::AnimationClip* clip = MakeClip();
  const int64_t n = state.range(0);
  std::vector<engine::Animation*> anims;
  std::vector<engine::Transform*> transforms;
  for (int64_t i = 0; i < n; ++i) {
    engine::GameObject* go = engine::GameObject::Create("animated");
    auto* a = go->AddComponent<engine::Animation>();
    a->SetClip(clip);
    a->Play();
    a->Step(0);  // the start of the play
    anims.push_back(a);
    transforms.push_back(go->transform());
  }
  const float dt = 1.0f / 60;
  const auto& curves = clip->curves();
  double animatedNs = 0, plainNs = 0, time = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (engine::Animation* a : anims) a->Step(dt);
    auto t1 = Clock::now();
    time += dt;
    float local = static_cast<float>(std::fmod(time, static_cast<double>(clip->length())));
    for (engine::Transform* t : transforms) {
      engine::Vector3 p(curves[0].curve.Evaluate(local), curves[1].curve.Evaluate(local), curves[2].curve.Evaluate(local));
      engine::Quaternion q(curves[3].curve.Evaluate(local), curves[4].curve.Evaluate(local),
                           curves[5].curve.Evaluate(local), curves[6].curve.Evaluate(local));
      float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
      t->SetLocalPosition(p);
      t->SetLocalRotation(engine::Quaternion(q.x / len, q.y / len, q.z / len, q.w / len));
    }
    auto t2 = Clock::now();
    animatedNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    benchmark::DoNotOptimize(transforms.back()->localPosition());
  }
  const double per = static_cast<double>(state.iterations()) * static_cast<double>(n);
  state.counters["animated_ns"] = animatedNs / per;
  state.counters["plain_ns"] = plainNs / per;
  state.counters["ratio"] = plainNs > 0 ? animatedNs / plainNs : 0;
  state.SetItemsProcessed(state.iterations() * n);
  engine::ObjectRegistry::DestroyAll();
  engine::ResetProcessState();
}
BENCHMARK(BM_AnimatedTransforms)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
