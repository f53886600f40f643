// Camera: projection and the screen/viewport/world conversions reproduce the original's numbers;
// the main camera and the camera list follow tags, enabled state and depth.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestUtil.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;
using rendertest::Near;

namespace {

class CameraTest : public rendertest::RenderTest {
 protected:
  Camera* MakeCamera(const char* name = "Camera", Vector3 pos = Vector3::zero(), Vector3 euler = Vector3::zero()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, SixtyDegreeCameraAtTheOriginOnA1280x720Screen) {
  Screen::SetResolution(1280, 720);
  Camera* cam = MakeCamera();
  const float halfHeight = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);  // at depth 10
  const float halfWidth = halfHeight * 1280.0f / 720.0f;
  struct Case {
    Vector3 world;
    Vector3 screen;
  } cases[] = {
      {{0, 0, 10}, {640, 360, 10}},
      {{0, halfHeight, 10}, {640, 720, 10}},
      {{-halfWidth, -halfHeight, 10}, {0, 0, 10}},
      {{halfWidth, 0, 10}, {1280, 360, 10}},
      {{0, 0, 2.5f}, {640, 360, 2.5f}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(c.world), c.screen, 2e-3f)) << c.world;
    EXPECT_TRUE(Near(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f)) << c.screen;
  }
  EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);

  Ray centre = cam->ScreenPointToRay(Vector3(640, 360, 123));  // z is ignored
  EXPECT_TRUE(Near(centre.direction, Vector3::forward(), 1e-5f));
  EXPECT_TRUE(Near(centre.origin, Vector3(0, 0, cam->nearClipPlane()), 1e-5f));  // starts on the near plane

  Vector3 vp = cam->WorldToViewportPoint(Vector3(0, halfHeight, 10));
  EXPECT_TRUE(Near(vp, Vector3(0.5f, 1.0f, 10), 1e-4f));
}

TEST_F(CameraTest, ProjectionAndViewMatricesAreOpenGLStyle) {
  Camera* cam = MakeCamera("Camera", Vector3(1, 2, 3), Vector3(0, 90, 0));
  // Clip depth runs from -1 on the near plane to 1 on the far plane, for camera-space -z.
  for (bool ortho : {false, true}) {
    cam->SetOrthographic(ortho);
    Matrix4x4 p = cam->projectionMatrix();
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -cam->nearClipPlane())).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -cam->farClipPlane())).z, 1.0f, 1e-4f);
  }
  cam->SetOrthographic(false);
  // Camera space looks down -z: a point one unit in front of the camera is at z = -1.
  Vector3 ahead = cam->transform()->position() + cam->transform()->forward();
  EXPECT_TRUE(Near(cam->worldToCameraMatrix().MultiplyPoint3x4(ahead), Vector3(0, 0, -1), 1e-5f));
  // The transform's scale does not change the view.
  cam->transform()->SetLocalScale(Vector3(3, 3, 3));
  EXPECT_TRUE(Near(cam->worldToCameraMatrix().MultiplyPoint3x4(ahead), Vector3(0, 0, -1), 1e-5f));
  EXPECT_TRUE(Near(cam->cameraToWorldMatrix().MultiplyPoint3x4(Vector3(0, 0, -1)), ahead, 1e-5f));
}

// A ray through a screen point, followed to any depth, projects back onto that point, with z the
// distance along the camera's forward axis, for rotated cameras, partial viewports and both
// projections.
TEST_F(CameraTest, ScreenRaysAndPointsRoundTrip) {
  Screen::SetResolution(1280, 720);
  struct Setup {
    bool ortho;
    Rect rect;
    Vector3 pos, euler;
  } setups[] = {
      {false, Rect(0, 0, 1, 1), {0, 0, 0}, {0, 0, 0}},
      {false, Rect(0.25f, 0.1f, 0.5f, 0.8f), {1, 2, -3}, {10, 30, 5}},
      {true, Rect(0, 0, 1, 1), {0, 1, -5}, {0, -45, 0}},
      {true, Rect(0.5f, 0.5f, 0.5f, 0.5f), {2, 0, 0}, {80, 0, 0}},
  };
  const Vector3 points[] = {{0, 0, 0}, {640, 360, 0}, {1279, 719, 0}, {100, 600, 0}, {900, 50, 0}};
  const float depths[] = {0.3f, 1.0f, 10.0f, 500.0f};
  for (const Setup& s : setups) {
    Camera* cam = MakeCamera("Camera", s.pos, s.euler);
    cam->SetOrthographic(s.ortho);
    cam->SetRect(s.rect);
    Vector3 forward = cam->transform()->forward();
    for (const Vector3& p : points) {
      Ray ray = cam->ScreenPointToRay(p);
      for (float d : depths) {
        // Distance along the ray that reaches depth d in front of the camera.
        float along = (d - Vector3::Dot(ray.origin - s.pos, forward)) / Vector3::Dot(ray.direction, forward);
        Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(along));
        EXPECT_NEAR(back.x, p.x, 0.02f) << "ortho " << s.ortho << " point " << p << " depth " << d;
        EXPECT_NEAR(back.y, p.y, 0.02f) << "ortho " << s.ortho << " point " << p << " depth " << d;
        EXPECT_NEAR(back.z, d, 1e-3f * std::max(1.0f, d));
        Vector3 world = cam->ScreenToWorldPoint(Vector3(p.x, p.y, d));
        EXPECT_TRUE(Near(cam->WorldToScreenPoint(world), Vector3(p.x, p.y, d), 0.02f));
        Vector3 vp = cam->ScreenToViewportPoint(Vector3(p.x, p.y, d));
        EXPECT_TRUE(Near(cam->ViewportToWorldPoint(vp), world, 2e-3f * std::max(1.0f, d)));
      }
    }
    Object::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSpanTheSize) {
  Screen::SetResolution(1280, 720);
  Camera* cam = MakeCamera("Camera", Vector3(0, 0, -10));
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5);
  const float halfWidth = 5.0f * 1280.0f / 720.0f;
  struct Case {
    Vector3 screen;
    Vector3 origin;
  } cases[] = {
      {{640, 360, 0}, {0, 0, -10 + 0.3f}},
      {{0, 0, 0}, {-halfWidth, -5, -10 + 0.3f}},
      {{1280, 720, 0}, {halfWidth, 5, -10 + 0.3f}},
  };
  for (const Case& c : cases) {
    Ray r = cam->ScreenPointToRay(c.screen);
    EXPECT_TRUE(Near(r.direction, Vector3::forward(), 1e-5f)) << c.screen;
    EXPECT_TRUE(Near(r.origin, c.origin, 1e-3f)) << c.screen;
  }
  // Depth does not shrink an orthographic view.
  EXPECT_TRUE(Near(cam->WorldToScreenPoint(Vector3(0, 5, 100)), Vector3(640, 720, 110), 1e-2f));
}

TEST_F(CameraTest, ViewportPointsInFrontOfTheViewCentre) {
  // The trackable handler's slide: viewport (0.5, 0.5, d) is d in front of the camera.
  Camera* cam = MakeCamera("ARCamera", Vector3(3, 1, -2), Vector3(20, 45, 0));
  Vector3 p = cam->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 0.55f));
  EXPECT_TRUE(Near(p, cam->transform()->position() + cam->transform()->forward() * 0.55f, 1e-4f));
  Ray r = cam->ViewportPointToRay(Vector3(0.5f, 0.5f, 0));
  EXPECT_TRUE(Near(r.direction, cam->transform()->forward(), 1e-5f));
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
  Screen::SetResolution(1280, 720);
  Camera* cam = MakeCamera();
  cam->SetTargetTexture(RenderTexture::Create(256, 128));
  EXPECT_EQ(cam->pixelWidth(), 256);
  EXPECT_EQ(cam->pixelHeight(), 128);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  EXPECT_TRUE(Near(cam->WorldToScreenPoint(Vector3(0, 0, 4)), Vector3(128, 64, 4), 1e-3f));
  cam->SetPixelRect(Rect(0, 0, 128, 128));
  EXPECT_TRUE(Near(Vector2(cam->rect().width, cam->rect().height), Vector2(0.5f, 1.0f)));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* other = MakeCamera("Other");
  EXPECT_EQ(Camera::main(), nullptr);  // untagged
  Camera* ar = MakeCamera("ARCamera");
  ar->gameObject()->SetTag("MainCamera");
  Camera* second = MakeCamera("Second");
  second->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), ar);
  ar->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  ar->SetEnabled(true);
  EXPECT_EQ(Camera::main(), ar);
  Object::DestroyImmediate(ar->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  (void)other;
}

TEST_F(CameraTest, AllCamerasAreTheEnabledOnesByDepth) {
  Camera* a = MakeCamera("A");
  a->SetDepth(1);
  Camera* b = MakeCamera("B");
  b->SetDepth(-1);
  Camera* c = MakeCamera("C");
  c->SetDepth(1);
  Camera* off = MakeCamera("Off");
  off->SetEnabled(false);
  std::vector<Camera*> expected{b, a, c};  // ties keep the order of enabling
  EXPECT_EQ(Camera::allCameras(), expected);
  a->SetEnabled(false);
  a->SetEnabled(true);  // re-enabled: now after c among equals
  expected = {b, c, a};
  EXPECT_EQ(Camera::allCameras(), expected);
  EXPECT_EQ(Camera::allCamerasCount(), 3);
}

}  // namespace
