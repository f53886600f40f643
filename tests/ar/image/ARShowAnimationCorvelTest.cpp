// The pop-up of content parts: from nothing to endValue over 0.282 s after a random delay of up
// to 0.5 s, so the parts of one found pop up one after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ar/image/ARShowAnimationCorvel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using globe::ARShowAnimationCorvel;

namespace {

class ARShowAnimationCorvelTest : public engine::testing::EngineTest {};

TEST_F(ARShowAnimationCorvelTest, ShowGrowsEachPartFromNothingAfterItsOwnDelay) {
  frameTime = 1.0 / 100;
  SceneManager::CreateScene("Lesson");
  std::vector<ARShowAnimationCorvel*> parts;
  for (int i = 0; i < 12; ++i) {
    auto* part = GameObject::Create("Part")->AddComponent<ARShowAnimationCorvel>();
    if (i == 0) part->endValue = 0.5f;
    parts.push_back(part);
  }
  for (ARShowAnimationCorvel* p : parts) p->Show();
  for (ARShowAnimationCorvel* p : parts) ASSERT_EQ(p->transform()->localScale(), Vector3::zero());

  // Frame of the first growth and of the arrival at the end value, per part.
  std::vector<int> began(parts.size(), -1), ended(parts.size(), -1);
  for (int frame = 1; frame <= 100; ++frame) {
    StepFrames(1);
    for (size_t i = 0; i < parts.size(); ++i) {
      const Vector3 s = parts[i]->transform()->localScale();
      EXPECT_EQ(s.x, s.y);
      EXPECT_EQ(s.y, s.z);
      if (began[i] < 0 && s.x > 0) began[i] = frame;
      if (ended[i] < 0 && s.x == parts[i]->endValue) ended[i] = frame;
    }
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_GT(began[i], 0);
    ASSERT_GT(ended[i], 0) << "every part reaches its end value";
    EXPECT_LE(began[i], 52) << "within the 0.5 s delay";
    // 0.282 s of growth: 28 or 29 frames of 0.01 s from the first visible growth.
    EXPECT_NEAR(ended[i] - began[i], 28, 1);
  }
  EXPECT_GT(*std::max_element(began.begin(), began.end()) - *std::min_element(began.begin(), began.end()), 5)
      << "the delays differ";
}

}  // namespace
