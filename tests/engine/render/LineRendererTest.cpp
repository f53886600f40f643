// Line and trail renderers: the strip built for the backend (counts, widths, colours, facing,
// texture layout) and the trail's recording over frames.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

using namespace engine;
using rendertest::Near;

namespace {

// Builds the geometry of lines and trails for a given viewer and checks the numbers in it, without
// drawing. Point i of a strip owns the vertices 2i and 2i + 1, one on either side of the line, and
// the tests index positions, colours and texture coordinates by that rule. The trail test moves an
// object over stepped frames and follows which points are recorded and which age out.
class LineRendererTest : public rendertest::RenderTest {
 protected:
  LineRenderer* MakeLine(std::vector<Vector3> points) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions(points);
    return line;
  }
  // The viewer's position handed to BuildGeometry. The test lines lie in the plane z = 0, so it
  // looks at them straight on.
  const Vector3 view_ = Vector3(0, 0, -10);
};

TEST_F(LineRendererTest, StripHasTwoVerticesPerPointAndAQuadPerSegment) {
  struct Case {
    std::vector<Vector3> points;
    bool loop;
    // An open line of n points has 2n vertices and 6 indices for each of its n - 1 segments: 3
    // points give 6 and 12. A loop adds a closing segment and one more vertex pair, so 3 points
    // give 8 and 18. Fewer than two points give nothing.
    size_t vertices, indices;
  } cases[] = {
      {{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, false, 6, 12},
      {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true, 8, 18},
      {{{0, 0, 0}, {1, 0, 0}}, false, 4, 6},
      {{{0, 0, 0}}, false, 0, 0},
      {{}, false, 0, 0},
  };
  for (const Case& c : cases) {
    LineRenderer* line = MakeLine(c.points);
    line->SetLoop(c.loop);
    DynamicGeometry g;
    line->BuildGeometry(view_, g);
    EXPECT_EQ(g.positions.size(), c.vertices) << c.points.size() << " loop " << c.loop;
    EXPECT_EQ(g.indices.size(), c.indices);
    EXPECT_EQ(g.colors.size(), g.positions.size());
    EXPECT_EQ(g.uv.size(), g.positions.size());
  }
}

TEST_F(LineRendererTest, NewLinesHaveTwoPointsAndUnitWidth) {
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_TRUE(Near(line->GetPosition(1), Vector3(0, 0, 1)));
  EXPECT_FLOAT_EQ(line->startWidth(), 1.0f);
  EXPECT_TRUE(line->useWorldSpace());
  // Growing the line from 2 to 4 points fills the new ones with zero.
  line->SetPositionCount(4);
  EXPECT_TRUE(Near(line->GetPosition(3), Vector3::zero()));
  line->SetPosition(9, Vector3::one());  // out of range: logged, ignored
  EXPECT_TRUE(LogContains("out of bounds"));
  EXPECT_EQ(line->positionCount(), 4);
}

TEST_F(LineRendererTest, WidthAndColourRunByDistanceAlongTheLine) {
  LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
  line->SetWidths(0.2f, 0.1f);
  line->SetColors(Color::white(), Color(1, 1, 1, 0));
  EXPECT_FLOAT_EQ(line->startWidth(), 0.2f);
  EXPECT_FLOAT_EQ(line->endWidth(), 0.1f);
  line->SetWidthMultiplier(2);
  EXPECT_FLOAT_EQ(line->endWidth(), 0.2f);
  // Back to 1, or the strip built below would be twice as wide as the widths it is checked
  // against.
  line->SetWidthMultiplier(1);

  DynamicGeometry g;
  line->BuildGeometry(view_, g);
  auto widthAt = [&](int i) { return Vector3::Distance(g.positions[2 * i], g.positions[2 * i + 1]); };
  EXPECT_NEAR(widthAt(0), 0.2f, 1e-5f);
  EXPECT_NEAR(widthAt(1), 0.2f - 0.1f / 3.0f, 1e-4f);  // a third of the way by distance
  EXPECT_NEAR(widthAt(2), 0.1f, 1e-5f);
  // Vertex 2 belongs to the second point, 1 unit along a line of 3, so alpha has dropped by a
  // third from 1 to 2/3.
  EXPECT_NEAR(g.colors[2].a, 2.0f / 3.0f, 1e-3f);
  // Seen from -z, a line along x widens along y and faces the viewer.
  EXPECT_NEAR(g.positions[0].x, g.positions[1].x, 1e-5f);
  // The normal from each triangle's winding has to point to the viewer's side; swapping two
  // indices would turn the sign.
  for (size_t i = 0; i < g.indices.size(); i += 3) {
    Vector3 a = g.positions[g.indices[i]], b = g.positions[g.indices[i + 1]], c = g.positions[g.indices[i + 2]];
    EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), view_ - a), 0) << "triangle " << i / 3;
  }
}

TEST_F(LineRendererTest, TextureModeLaysOutU) {
  struct Case {
    // The segments are 1 and 2 units long. Stretch divides distance by the total, 1/3 and 1; Tile
    // takes the distance itself, 1 and 3. The two per-segment modes ignore length: one spreads 0
    // to 1 evenly over the segments, the other adds 1 for each.
    LineTextureMode mode;
    float u1, u2;  // at the second and third point
  } cases[] = {
      {LineTextureMode::Stretch, 1.0f / 3.0f, 1.0f},
      {LineTextureMode::Tile, 1.0f, 3.0f},
      {LineTextureMode::DistributePerSegment, 0.5f, 1.0f},
      {LineTextureMode::RepeatPerSegment, 1.0f, 2.0f},
  };
  for (const Case& c : cases) {
    LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    line->SetTextureMode(c.mode);
    DynamicGeometry g;
    line->BuildGeometry(view_, g);
    EXPECT_NEAR(g.uv[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(g.uv[2].x, c.u1, 1e-5f) << static_cast<int>(c.mode);
    EXPECT_NEAR(g.uv[4].x, c.u2, 1e-5f) << static_cast<int>(c.mode);
    EXPECT_FLOAT_EQ(g.uv[4].y, 0.0f);
    EXPECT_FLOAT_EQ(g.uv[5].y, 1.0f);
  }
}

TEST_F(LineRendererTest, LocalPointsFollowTheTransform) {
  LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}});
  line->SetUseWorldSpace(false);
  line->transform()->SetPosition(Vector3(5, 0, 0));
  line->transform()->SetLocalScale(Vector3(2, 2, 2));
  std::vector<Vector3> pts = line->WorldPoints();
  ASSERT_EQ(pts.size(), 2u);
  // Scaled first and then moved: 1 * 2 + 5 = 7. The other end lands on 5, which puts the centre at
  // 6.
  EXPECT_TRUE(Near(pts[1], Vector3(7, 0, 0)));
  EXPECT_TRUE(Near(line->bounds().center, Vector3(6, 0, 0)));

  Mesh* baked = Mesh::Create("baked");
  line->BakeMesh(baked, nullptr, false);  // in the renderer's own space
  EXPECT_EQ(baked->vertexCount(), 4);
  // The width spreads across the line, so the largest x is that of the end point, 1 here and 7 in
  // world space.
  EXPECT_NEAR(baked->bounds().max().x, 1.0f, 1e-4f);
  line->BakeMesh(baked, nullptr, true);  // in world space
  EXPECT_NEAR(baked->bounds().max().x, 7.0f, 1e-4f);
}

TEST_F(LineRendererTest, TrailRecordsPositionsAndLetsThemAge) {
  frameTime = 0.1;
  GameObject* go = GameObject::Create("Comet");
  auto* trail = go->AddComponent<TrailRenderer>();
  // At 0.1 s a frame the ages are 0, 0.1, 0.2, 0.3 and 0.4. A limit of 0.35 falls between two of
  // them, so rounding cannot decide which points stay: x = 6 to 9.
  trail->SetTime(0.35f);
  trail->SetMinVertexDistance(0.5f);
  for (int i = 0; i < 10; ++i) {
    go->transform()->SetPosition(Vector3(static_cast<float>(i), 0, 0));
    StepFrames(1);
  }
  // One point a frame (each step is 1 unit); only those younger than 0.35 s are left.
  ASSERT_EQ(trail->positionCount(), 4);
  EXPECT_TRUE(Near(trail->GetPosition(0), Vector3(6, 0, 0)));  // oldest first
  EXPECT_TRUE(Near(trail->GetPosition(3), Vector3(9, 0, 0)));
  DynamicGeometry g;
  trail->BuildGeometry(Vector3(0, 0, -10), g);
  // The object still stands on its newest point, so its own position adds no fifth pair.
  EXPECT_EQ(g.positions.size(), 8u);

  // Small steps under the minimum distance add nothing.
  for (int i = 1; i <= 3; ++i) {
    // The distance counts from the last recorded point, not from the last frame: 0.1, 0.2 and 0.3
    // away from 9, all below 0.5.
    go->transform()->SetPosition(Vector3(9 + 0.1f * i, 0, 0));
    StepFrames(1);
  }
  EXPECT_TRUE(Near(trail->GetPosition(trail->positionCount() - 1), Vector3(9, 0, 0)));
  // The strip still starts at the object.
  EXPECT_TRUE(Near(trail->WorldPoints().front(), Vector3(9.3f, 0, 0), 1e-4f));

  trail->SetEmitting(false);
  // Five frames are 0.5 s, longer than the 0.35 s a point lives, so with no new ones the trail
  // runs empty.
  StepFrames(5);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->SetEmitting(true);
  // With no earlier point to measure from, one is recorded although the object has not moved.
  StepFrames(1);
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
