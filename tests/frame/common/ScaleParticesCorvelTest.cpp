// Scaling an effect object and its stretched particle trails.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/ScaleParticesCorvel.h"

using namespace engine;
using globe::ScaleParticesCorvel;

namespace {

// The renderer's stretch scales, where this engine build has them.
template <typename R>
void SetStretch(R* r, float length, float velocity) {
  if constexpr (globe::detail::ParticleStretchScales<R>) {
    r->SetLengthScale(length);
    r->SetVelocityScale(velocity);
  }
}
template <typename R>
std::vector<float> Stretch(R* r) {
  if constexpr (globe::detail::ParticleStretchScales<R>) return {r->lengthScale(), r->velocityScale()};
  return {};
}

class ScaleParticesTest : public engine::testing::EngineTest {
 protected:
  // An effect: a particle system on the root, one whose renderer was removed, one more with a
  // renderer and one on an inactive child. (A particle system adds its renderer when its object
  // becomes active, so the tree is built active.)
  ScaleParticesCorvel* MakeEffect(float scaleSize) {
    GameObject* root = GameObject::Create("Effect");
    first = root->AddComponent<ParticleSystem>()->GetComponent<ParticleSystemRenderer>();
    SetStretch(first, 2.0f, 0.5f);
    GameObject* bare = AddChild(root, "NoRenderer");
    Object::DestroyImmediate(bare->GetComponent<ParticleSystemRenderer>());
    last = AddChild(root, "Trail")->GetComponent<ParticleSystemRenderer>();
    SetStretch(last, 1.0f, 3.0f);
    GameObject* off = AddChild(root, "Off");
    inactive = off->GetComponent<ParticleSystemRenderer>();
    SetStretch(inactive, 5.0f, 5.0f);
    off->SetActive(false);

    auto* scaler = root->AddComponent<ScaleParticesCorvel>();
    scaler->ScaleSize = scaleSize;  // read on the first frame
    return scaler;
  }
  static GameObject* AddChild(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<ParticleSystem>();
    return go;
  }

  ParticleSystemRenderer* first = nullptr;
  ParticleSystemRenderer* last = nullptr;
  ParticleSystemRenderer* inactive = nullptr;
};

TEST_F(ScaleParticesTest, FirstFrameSetsTheUniformScale) {
  ScaleParticesCorvel* scaler = MakeEffect(2.5f);
  EXPECT_EQ(scaler->transform()->localScale(), Vector3(1, 1, 1)) << "not before the first frame";
  StepFrames(1);
  EXPECT_EQ(scaler->transform()->localScale(), Vector3(2.5f, 2.5f, 2.5f));
}

TEST_F(ScaleParticesTest, TrailsAreScaledByTheLengthOfTheScaleVector) {
  if constexpr (!ScaleParticesCorvel::kHasStretchScales) {
    GTEST_SKIP() << "the particle renderer of this engine build has no length and velocity scales";
  }
  ScaleParticesCorvel* scaler = MakeEffect(1.0f);
  // Recorded at creation, skipping the system without a renderer and the inactive one.
  EXPECT_EQ(scaler->initialSizes, (std::vector<float>{2.0f, 0.5f, 1.0f, 3.0f}));
  StepFrames(1);
  const float m = std::sqrt(3.0f);
  const std::vector<float> firstScaled = Stretch(first), lastScaled = Stretch(last);
  ASSERT_EQ(firstScaled.size(), 2u);
  EXPECT_FLOAT_EQ(firstScaled[0], 2.0f * m);
  EXPECT_FLOAT_EQ(firstScaled[1], 0.5f * m);
  EXPECT_FLOAT_EQ(lastScaled[0], 1.0f * m);
  EXPECT_FLOAT_EQ(lastScaled[1], 3.0f * m);
  EXPECT_EQ(Stretch(inactive), (std::vector<float>{5.0f, 5.0f}));
}

}  // namespace
