// The content builder's animated sample model as the engine imports and plays it: its node
// animation through the model's own Animation component, its skinned arm bending with the joint
// the animation swings, and a sequence of pictures of it moving (PNG screenshots; set
// GLOBE_SHOTS_DIR to keep them in that folder to look at).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/anim/Animation.h"
#include "engine/render/ModelImporter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/gl/GlTestUtil.h"
#include "tests/tools/ToolTestSupport.h"

namespace fs = std::filesystem;
using namespace tooltest;

namespace {

class AnimatedModelTest : public gltest::GlTest {
 protected:
  std::unique_ptr<engine::Model> BuildModel() {
    fs::path src = fs::path(GLOBE_TEST_DIR) / "fixtures" / "animated";
    Finished r = RunProgram({GLOBE_CONTENT_BUILDER, "--quiet", "--source", src.string(), "--out", (temp_ / "pack").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    auto model = engine::ModelImporter::Import(ReadFile(temp_ / "pack/models/Satellite.glb"), "Satellite", {});
    EXPECT_TRUE(model) << model.Error();
    return model ? std::move(*model) : nullptr;
  }
  TempDir temp_;
};

// The animated sample model: its node animation plays through the model's own Animation
// component, and its skinned arm bends with the joint that the animation swings.
TEST_F(AnimatedModelTest, PlaysItsNodeAnimationAndMovesItsSkinnedJoints) {
  auto model = BuildModel();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->animations().size(), 1u);
  EXPECT_EQ(model->animations()[0]->name(), "Orbit");
  EXPECT_FLOAT_EQ(model->animations()[0]->length(), 4);
  engine::GameObject* sat = engine::Instantiate(model.get());
  auto* anim = sat->GetComponent<engine::Animation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->IsPlaying("Orbit"));
  engine::Transform* root = sat->transform()->Find("Satellite");
  auto* arm = sat->transform()->Find("Satellite/Arm")->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(arm, nullptr);
  ASSERT_EQ(arm->bones().size(), 2u);

  frameTime = 0.25;
  StepFrames(1);  // t = 0: the bind pose
  const auto& bind = arm->sharedMesh()->vertices();
  std::vector<engine::Vector3> rest = arm->skinnedMesh()->vertices();
  ASSERT_EQ(rest.size(), bind.size());
  for (size_t i = 0; i < rest.size(); ++i) EXPECT_NEAR((rest[i] - bind[i]).magnitude(), 0.0f, 1e-4f);
  StepFrames(4);  // t = 1: a quarter turn, the top of the bob, the arm swung 45 degrees
  EXPECT_NEAR(engine::Quaternion::Angle(engine::Quaternion::identity(), root->localRotation()), 90.0f, 0.5f);
  EXPECT_NEAR(root->localPosition().y, 0.05f, 1e-4f);
  const auto& posed = arm->skinnedMesh()->vertices();
  float far = 0, farY = 0;
  for (size_t i = 0; i < bind.size(); ++i)
    if (std::fabs(bind[i].x) > far) far = std::fabs(bind[i].x), farY = 0;
  for (size_t i = 0; i < bind.size(); ++i)
    if (std::fabs(std::fabs(bind[i].x) - far) < 1e-4f) farY = std::max(farY, std::fabs(posed[i].y));
  // The bar's end, half a unit past the swung joint: 0.5 sin 45 (+ its half thickness turned).
  EXPECT_NEAR(farY, 0.3536f + 0.05f * 0.7071f, 1e-3f);
}

TEST_F(AnimatedModelTest, AScreenshotSequenceShowsItMoving) {
  engine::Screen::SetResolution(320, 240);
  auto model = BuildModel();
  ASSERT_NE(model, nullptr);
  engine::Camera* cam = gltest::MakeCamera(engine::Vector3(0.3f, 0.4f, -3.0f), engine::Color(0.1f, 0.12f, 0.2f, 1));
  cam->gameObject()->SetTag("MainCamera");
  cam->transform()->LookAt(engine::Vector3(0.3f, 0, 0));
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->transform()->SetLocalEulerAngles(engine::Vector3(40, -30, 0));
  sun->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
  engine::Instantiate(model.get());

  const char* env = std::getenv("GLOBE_SHOTS_DIR");
  fs::path dir = env && *env ? fs::path(env) : temp_ / "shots";
  fs::create_directories(dir);
  frameTime = 0.25;
  std::vector<std::string> pictures;
  for (int shot = 0; shot < 4; ++shot) {
    fs::path file = dir / ("satellite-" + std::to_string(shot) + ".png");
    engine::gl::Graphics::ScreenshotAtEndOfFrame(file.string());
    StepFrames(shot == 0 ? 1 : 2);  // 0, 0.5, 1, 1.5 s of the animation
    pictures.push_back(ReadFile(file));
    ASSERT_FALSE(pictures.back().empty()) << LogText();
    gltest::Picture p = Screen();
    int lit = 0;
    for (const engine::Color32& c : p.px) lit += (c.r > 120 && c.g > 90) ? 1 : 0;  // the gold body
    EXPECT_GT(lit, 200) << "shot " << shot;
  }
  for (size_t i = 1; i < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures[i - 1]) << "shot " << i;
}

}  // namespace
