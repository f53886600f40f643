// Materials as drawn: texture sampling state, uploads when a texture changes, lighting of the
// lit programs, the error shader, vertex colours of the built geometry (lines, sprites).
#include "tests/engine/gl/GlTestUtil.h"

namespace gltest {
namespace {

// Draws one small scene per case with a chosen shader, steps the engine a frame and compares a few
// screen pixels with colours worked out by hand. The table-driven tests reset the engine for each
// row, then set the screen size and a new scene again, since the rows must not see each other's
// objects. FullQuad makes the wall that most of them look at, so a position across the screen is
// also a position across the texture or the mesh. The sprite, line and fallback tests find their
// pixels through the camera instead.
class MaterialDrawTest : public GlTest {
 protected:
  // A quad that fills the view exactly: the camera at the origin, the quad 1 unit away.
  MeshRenderer* FullQuad(Material* m, Camera* cam) {
    // Height of the view at distance 1, where the quad stands: twice the tangent of half the
    // vertical angle. At 60 degrees that is 2 * tan(30) = 1.155, and with a 128x96 screen the
    // width is 1.155 * 1.333 = 1.54. Moving the quad to another distance would break the exact fit
    // that the pixel positions in the tests count on.
    float h = 2.0f * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    MeshRenderer* r = MakeQuad(Vector3(0, 0, 1), 1, m);
    r->transform()->SetLocalScale(Vector3(h * cam->aspect(), h, 1));
    return r;
  }
};

// The left colour covers u from 0 to 0.5 and the right one from 0.5 to 1, with texel centres at
// 0.25 and 0.75. Filter and wrap mode are left to the caller. Apply belongs here, because pixels
// that were set but not applied don't reach the screen.
Texture2D* TwoTexels(Color32 left, Color32 right) {
  Texture2D* t = Texture2D::Create(2, 1, TextureFormat::RGBA32, false);
  t->SetPixels32({left, right});
  t->Apply();
  return t;
}

// The quad spans u from 0 to scaleU across the screen, so the looked-at u is atU * scaleU. With
// scale 2 and 0.6 across, u is 1.2: repeat takes 0.2, the red left texel; clamp holds 1, blue;
// mirror runs back to 0.8, blue again.
TEST_F(MaterialDrawTest, TexturesSampleWithTheirFilterAndWrapModes) {
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  struct Case {
    const char* name;
    FilterMode filter;
    TextureWrapMode wrap;
    float scaleU;
    float atU;  // where across the screen (0..1) to look
    bool mixed; // a blend of both texels rather than one of them
    // Not looked at when mixed is set, so the bilinear row leaves it empty.
    Color32 want;
  } cases[] = {
      {"point, left texel", FilterMode::Point, TextureWrapMode::Clamp, 1, 0.49f, false, red},
      {"point, right texel", FilterMode::Point, TextureWrapMode::Clamp, 1, 0.51f, false, blue},
      {"bilinear blends in the middle", FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 0.5f, true, {}},
      {"repeat starts again", FilterMode::Point, TextureWrapMode::Repeat, 2, 0.6f, false, red},
      {"clamp holds the edge", FilterMode::Point, TextureWrapMode::Clamp, 2, 0.6f, false, blue},
      {"mirror runs back", FilterMode::Point, TextureWrapMode::Mirror, 2, 0.6f, false, blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("Textures");
    Camera* cam = MakeCamera(Vector3::zero(), Color::black());
    Texture2D* t = TwoTexels(red, blue);
    t->SetFilterMode(c.filter);
    t->SetWrapMode(c.wrap);
    Material* m = Material::Create(Shader::Find("Unlit/Texture"));
    m->SetMainTexture(t);
    m->SetMainTextureScale(Vector2(c.scaleU, 1));
    FullQuad(m, cam);
    StepFrames(1);
    // The cast cuts down to a whole pixel: 0.49 * 128 = 62.7 reads pixel 62, whose centre is at u
    // 0.488, and 0.51 reads pixel 65 at u 0.512. The two point rows thus sit close to the texel
    // border, on opposite sides of it.
    Color32 got = Screen().at(static_cast<int>(c.atU * kWidth), kHeight / 2);
    // Halfway between the texel centres each colour weighs about a half, near 127 in red and in
    // blue. The bound of 60 leaves room for rounding but fails if just one texel is taken, as the
    // other channel is then 0.
    if (c.mixed) EXPECT_TRUE(got.r > 60 && got.b > 60) << Str(got);
    else EXPECT_TRUE(Close(got, c.want)) << Str(got);
  }
}

// Follows one texture through four frames, since what counts is the difference between them: red,
// still red after Fill alone, green after Apply, then blue after a change of size. The material
// and the quad stay the same, so a new colour can come from nothing but a new upload.
TEST_F(MaterialDrawTest, ATextureIsUploadedAgainOnlyAfterApply) {
  Camera* cam = MakeCamera(Vector3::zero(), Color::black());
  Texture2D* t = Solid({255, 0, 0, 255});
  Material* m = Material::Create(Shader::Find("Unlit/Texture"));
  m->SetMainTexture(t);
  FullQuad(m, cam);
  StepFrames(1);
  EXPECT_TRUE(Close(Screen().at(64, 48), {255, 0, 0, 255}));
  t->Fill({0, 255, 0, 255});
  StepFrames(1);
  EXPECT_TRUE(Close(Screen().at(64, 48), {255, 0, 0, 255})) << "not applied yet";
  t->Apply();
  StepFrames(1);
  EXPECT_TRUE(Close(Screen().at(64, 48), {0, 255, 0, 255}));
  // A new size is a new upload too.
  ASSERT_TRUE(t->Resize(8, 8));
  // The pixels are filled after Resize and applied before the frame, so the blue shows that the
  // 8x8 contents arrived and not just the new size.
  t->Fill({0, 0, 255, 255});
  t->Apply();
  StepFrames(1);
  EXPECT_TRUE(Close(Screen().at(64, 48), {0, 0, 255, 255}));
}

// The expected grey is the light's intensity times the cosine between its direction and the wall's
// normal. At 60 degrees that is 0.5, or about 127 of 255, inside 120 to 135; half intensity
// head-on gives the same. The point light in front is 0.5 units from the wall, while the far one
// at z = -20 is 21 units away, beyond its range of 5.
TEST_F(MaterialDrawTest, StandardIsLitByTheLightsAndTheAmbientColour) {
  // A white wall facing the camera; the ambient light is black, so only the light shows.
  struct Case {
    const char* name;
    LightType type;
    Vector3 position, euler;
    float intensity;
    // Inclusive bounds for the green channel at the middle of the screen; the wall and the lights
    // are white, so one channel is enough.
    int minGrey, maxGrey;
  } cases[] = {
      {"directional from the camera's side", LightType::Directional, {}, {0, 0, 0}, 1, 250, 255},
      {"directional from behind the wall", LightType::Directional, {}, {0, 180, 0}, 1, 0, 5},
      {"directional at 60 degrees: half", LightType::Directional, {}, {0, 60, 0}, 1, 120, 135},
      {"half intensity", LightType::Directional, {}, {0, 0, 0}, 0.5f, 120, 135},
      {"point light in front, in range", LightType::Point, {0, 0, 0.5f}, {}, 1, 200, 255},
      {"point light out of range", LightType::Point, {0, 0, -20}, {}, 1, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("Light");
    // Must come after the reset and before the frame. The rows that expect 0 to 5 would fail if
    // ambient light were added to the wall.
    RenderSettings::SetAmbientLight(Color::black());
    Camera* cam = MakeCamera(Vector3::zero(), Color::black());
    Material* m = Material::Create(Shader::Find("Standard"));
    // Without gloss the wall shows plain diffuse light, which the narrow bounds around one half
    // are worked out for.
    m->SetFloat("_Glossiness", 0);
    FullQuad(m, cam)->transform()->SetPosition(Vector3(0, 0, 1));
    GameObject* go = GameObject::Create("Light");
    auto* l = go->AddComponent<Light>();
    l->SetType(c.type);
    l->SetIntensity(c.intensity);
    l->SetRange(5);
    go->transform()->SetPosition(c.position);
    go->transform()->SetRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
    StepFrames(1);
    Color32 got = Screen().at(64, 48);
    EXPECT_GE(got.g, c.minGrey) << Str(got);
    EXPECT_LE(got.g, c.maxGrey) << Str(got);
  }
}

// What decides is the side the light comes from: at 60 degrees the cosine is 0.5 and the day map
// shows, at 100 degrees it is -0.17 and the night map does. A scene without a directional light
// counts as day, which differs from a light that shines on the wall's back.
TEST_F(MaterialDrawTest, DayNightShowsTheDayMapWhereTheDirectionalLightReachesAndTheNightMapElsewhere) {
  // A wall facing the camera with a green day map and a red night map; the light turns about y.
  const Color32 day{0, 200, 0, 255}, night{200, 0, 0, 255};
  struct Case {
    const char* name;
    bool light;
    float yaw;  // the light's direction; 0 shines along +z onto the wall's face
    // Kept as two flags so that a blend of both maps fails: green stands for day, red for night,
    // and each row wants exactly one of them.
    bool wantDay, wantNight;
  } cases[] = {
      {"the light faces the wall: day", true, 0, true, false},
      {"the light from behind: night", true, 180, false, true},
      {"the light at 60 degrees: still day, no night lights", true, 60, true, false},
      {"the light just past the edge: night", true, 100, false, true},
      {"no light at all: day", false, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("DayNight");
    RenderSettings::SetAmbientLight(Color::black());
    Camera* cam = MakeCamera(Vector3::zero(), Color::black());
    Material* m = Material::Create(Shader::Find("Globe/DayNight"));
    m->SetTexture("_DayTex", Solid(day));
    // The night map is the shader's main texture and the day map has a property of its own;
    // swapping the two would turn all the expectations round.
    m->SetMainTexture(Solid(night));
    FullQuad(m, cam);
    if (c.light) {
      GameObject* go = GameObject::Create("Sun");
      go->AddComponent<Light>()->SetType(LightType::Directional);
      go->transform()->SetRotation(Quaternion::Euler(0, c.yaw, 0));
    }
    StepFrames(1);
    Color32 got = Screen().at(64, 48);
    // The maps are 200 in their own channel and 0 in the other, so the bound of 40 still sees a
    // day map dimmed by a slanting light.
    EXPECT_EQ(got.g > 40, c.wantDay) << Str(got);
    EXPECT_EQ(got.r > 40, c.wantNight) << Str(got);
  }
}

// The halves are blended in order, bottom and top first, then west and east over them. In the last
// row the lower left starts as full blue, and green at 0.5 over it gives (0, 128, 128); in the
// other order the full blue would cover the green. The lower right becomes (128, 128, 255) from
// white at 0.5 over blue.
TEST_F(MaterialDrawTest, HemispheresTintsTheHalvesOfTheMeshByTheirColoursAlphaBlendedOverWhatLiesBehind) {
  // A quad facing the camera over a black background: its left half is local x < 0, its lower
  // half local y < 0. The colours are pure so each quadrant's channels tell what was drawn.
  struct Case {
    const char* name;
    float bottom, top, west, east;  // alphas of blue, red, green and white
    Color32 lowerLeft, upperLeft, lowerRight, upperRight;
  } cases[] = {
      {"nothing faded in: the background", 0, 0, 0, 0, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}},
      {"south and north at full strength", 1, 1, 0, 0, {0, 0, 255, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}},
      {"the south half at 0.5, the north not yet", 0.5f, 0, 0, 0, {0, 0, 128, 255}, {0, 0, 0, 255}, {0, 0, 128, 255}, {0, 0, 0, 255}},
      {"west over a full south: mixed; east alone", 1, 0, 0.5f, 0.5f, {0, 128, 128, 255}, {0, 128, 0, 255}, {128, 128, 255, 255}, {128, 128, 128, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("Hemispheres");
    Camera* cam = MakeCamera(Vector3::zero(), Color::black());
    Material* m = Material::Create(Shader::Find("Globe/Hemispheres"));
    m->SetColor("_BottomColor", Color(0, 0, 1, c.bottom));
    m->SetColor("_TopColor", Color(1, 0, 0, c.top));
    m->SetColor("_WestColor", Color(0, 1, 0, c.west));
    m->SetColor("_EastColor", Color(1, 1, 1, c.east));
    FullQuad(m, cam);
    StepFrames(1);
    // The four points are the centres of the screen's quarters, far from the borders between the
    // halves. Row 0 is at the bottom, so y = 24 looks at the lower half. The tolerance of 3 takes
    // up the rounding of the 0.5 blends.
    EXPECT_TRUE(Close(Screen().at(32, 24), c.lowerLeft, 3));
    EXPECT_TRUE(Close(Screen().at(32, 72), c.upperLeft, 3));
    EXPECT_TRUE(Close(Screen().at(96, 24), c.lowerRight, 3));
    EXPECT_TRUE(Close(Screen().at(96, 72), c.upperRight, 3));
  }
}

// The flow shifts u by speed * time: 0.25 * 2 = 0.5 moves the left point from 0.25 to 0.75, blue,
// and the right one from 0.75 to 1.25, which wraps to 0.25, red. With tiling 3 the left point
// samples the texture at 0.75, but the mask is still read at 0.25, where it is transparent, so the
// background shows; a tiled mask would let blue through.
TEST_F(MaterialDrawTest, MaskedFlowShowsItsTextureWhereTheMaskIsAndShiftsItByTheFlowTime) {
  // A red | blue texture over a black background; the mask's left texel is transparent, its right
  // texel opaque. Points at a quarter and three quarters across the screen.
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
  struct Case {
    const char* name;
    bool masked;
    float speedU, time, tiling;
    Color32 left, right;
  } cases[] = {
      {"no mask, no flow: the texture as it is", false, 0, 0, 1, red, blue},
      {"the mask hides the left half", true, 0, 0, 1, black, blue},
      {"half a texture of flow swaps the halves", false, 0.25f, 2, 1, blue, red},
      {"the mask stays while the texture flows under it", true, 0.25f, 2, 1, black, red},
      {"a whole texture of flow comes round again", false, 0.5f, 2, 1, red, blue},
      {"the mask ignores the texture's tiling", true, 0, 0, 3, black, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("MaskedFlow");
    Camera* cam = MakeCamera(Vector3::zero(), Color::black());
    Texture2D* t = TwoTexels(red, blue);
    t->SetFilterMode(FilterMode::Point);
    // Needed by the rows that flow or tile past 1: clamped, a u of 1.25 would hold the blue edge
    // instead of coming back to red.
    t->SetWrapMode(TextureWrapMode::Repeat);
    Material* m = Material::Create(Shader::Find("Lessons/MaskedFlow"));
    m->SetMainTexture(t);
    m->SetMainTextureScale(Vector2(c.tiling, 1));
    if (c.masked) {
      // Both texels are white and differ in alpha alone, so the black left half shows that the
      // mask works through its alpha.
      Texture2D* mask = TwoTexels({255, 255, 255, 0}, {255, 255, 255, 255});
      mask->SetFilterMode(FilterMode::Point);
      m->SetTexture("_MaskTex", mask);
    }
    m->SetVector("_FlowSpeed", Vector4(c.speedU, 0, 0, 0));
    // The shader takes its time from this property, so the test picks the exact shift and does not
    // depend on how long a frame takes.
    m->SetFloat("_CachedTime", c.time);
    FullQuad(m, cam);
    StepFrames(1);
    EXPECT_TRUE(Close(Screen().at(kWidth / 4, kHeight / 2), c.left)) << Str(Screen().at(kWidth / 4, kHeight / 2));
    EXPECT_TRUE(Close(Screen().at(3 * kWidth / 4, kHeight / 2), c.right)) << Str(Screen().at(3 * kWidth / 4, kHeight / 2));
  }
}

// The scene has no light, so the Standard quad shows the ambient colour alone: 0.4 * 255 = 102,
// 0.2 * 255 = 51 and 0. The quads are 0.5 wide and centred at x = -0.4 and 0.4, which leaves a gap
// between them, so neither can cover the other's centre.
TEST_F(MaterialDrawTest, AnUnknownShaderDrawsMagentaAndTheAmbientColourLightsStandard) {
  Camera* cam = MakeCamera(Vector3::zero(), Color::black());
  RenderSettings::SetAmbientLight(Color(0.4f, 0.2f, 0.0f, 1));
  Material* lit = Material::Create(Shader::Find("Standard"));
  MeshRenderer* left = MakeQuad(Vector3(-0.4f, 0, 2), 0.5f, lit);
  Material* bad = Material::Create(Shader::FindOrFallback("No/Such Shader"));
  MeshRenderer* right = MakeQuad(Vector3(0.4f, 0, 2), 0.5f, bad);
  StepFrames(1);
  Picture p = Screen();
  EXPECT_TRUE(Close(p.at(cam->WorldToScreenPoint(left->transform()->position())), {102, 51, 0, 255}));
  EXPECT_TRUE(Close(p.at(cam->WorldToScreenPoint(right->transform()->position())), {255, 0, 255, 255}));
}

// At 16 pixels per unit the 8 pixel sprite is 0.5 units wide and covers x from -0.25 to 0.25. The
// point at x = 1 therefore sees the background beside the sprite, and at y = -0.5 it sees the
// line, which runs from -0.65 to -0.35 in height.
TEST_F(MaterialDrawTest, LinesAndSpritesDrawTheirBuiltGeometry) {
  Camera* cam = MakeCamera(Vector3::zero(), Color::black());
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-5, -0.5f, 5}, {5, -0.5f, 5}});
  line->SetWidths(0.3f, 0.3f);
  // The material is given no colour, so the green on the screen has to come through the line's
  // vertex colours.
  line->SetColors(Color(0, 1, 0, 1), Color(0, 1, 0, 1));
  line->SetSharedMaterial(Material::Create(Shader::Find("Sprites/Default")));

  auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  Texture2D* red = Solid({255, 0, 0, 255}, 8, 8);
  sprite->SetSprite(Sprite::Create(red, Rect(0, 0, 8, 8), Vector2(0.5f, 0.5f), 16));
  sprite->transform()->SetPosition(Vector3(0, 0.8f, 5));
  sprite->SetColor(Color(1, 1, 1, 1));
  StepFrames(1);
  Picture p = Screen();
  EXPECT_TRUE(Close(p.at(cam->WorldToScreenPoint(Vector3(1, -0.5f, 5))), {0, 255, 0, 255})) << "line";
  EXPECT_TRUE(Close(p.at(cam->WorldToScreenPoint(Vector3(0, 0.8f, 5))), {255, 0, 0, 255})) << "sprite";
  EXPECT_TRUE(Close(p.at(cam->WorldToScreenPoint(Vector3(1, 0.8f, 5))), {0, 0, 0, 255})) << "beside the sprite";
}

// At 4 pixels per unit the sprite is 2 units wide, and the points at x = -0.5 and 0.5 are the
// middles of its halves. A fill of 0.5 cuts at x = 0. Were the cut made on the scrolled u, the
// left point would be at 0.25 + 2.5 = 2.75, past 0.5, and would vanish too.
TEST_F(MaterialDrawTest, AScrolledSpriteTextureAndAPartFillCutTheSpriteByItsOwnWidthOnly) {
  // A texture offset or tiling moves what is sampled, not how much of the sprite is drawn; a fill
  // cuts the sprite at that fraction of its own width.
  struct Case {
    const char* name;
    float offsetU, scaleU;
    bool fill;  // the material's "_FillAmount" set to a half
    bool leftDrawn, rightDrawn;
  } cases[] = {
      {"plain", 0, 1, false, true, true},
      {"scrolled by three", 3, 1, false, true, true},
      {"tiled four times", 0, 4, false, true, true},
      {"half filled", 0, 1, true, true, false},
      {"half filled, scrolled", 2.5f, 1, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("Sprites");
    Camera* cam = MakeCamera(Vector3::zero(), Color::black());
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    // One solid colour, so red comes back whatever part is sampled, and a pixel that isn't red
    // means the sprite was not drawn there.
    Texture2D* red = Solid({255, 0, 0, 255}, 8, 8);
    red->SetWrapMode(TextureWrapMode::Repeat);
    sprite->SetSprite(Sprite::Create(red, Rect(0, 0, 8, 8), Vector2(0.5f, 0.5f), 4));
    sprite->transform()->SetPosition(Vector3(0, 0, 5));
    Material* m = Material::Create(Shader::Find(c.fill ? "Sprites/Fill" : "Sprites/Default"));
    m->SetMainTextureOffset(Vector2(c.offsetU, 0));
    m->SetMainTextureScale(Vector2(c.scaleU, 1));
    if (c.fill) m->SetFloat("_FillAmount", 0.5f);
    sprite->SetSharedMaterial(m);
    StepFrames(1);
    Picture p = Screen();
    const bool left = Close(p.at(cam->WorldToScreenPoint(Vector3(-0.5f, 0, 5))), {255, 0, 0, 255});
    const bool right = Close(p.at(cam->WorldToScreenPoint(Vector3(0.5f, 0, 5))), {255, 0, 0, 255});
    EXPECT_EQ(left, c.leftDrawn);
    EXPECT_EQ(right, c.rightDrawn);
  }
}

// The sun vector points from the wall towards the sun, and its dot product with the normal (0, 0,
// -1) sets the shade: 1 in front, -1 behind, and about 0.05 for (1, 0, -0.05), which falls in the
// twilight band. A zero vector turns the shading off and leaves the plain colour, 0.8 * 255 = 204.
TEST_F(MaterialDrawTest, SunLitShadesByItsSunDirectionDimsByItsHighlightAndCutsItsDisc) {
  // A grey wall facing the camera (its normal is -z), drawn full screen; the scene has a bright
  // light that the shader must not use. Looked at in the middle and near the left edge.
  struct Case {
    const char* name;
    Vector4 customLight;
    float lightValue, percent;
    int middleMin, middleMax;  // green at the middle
    bool edgeDrawn;
  } cases[] = {
      {"no sun direction: the plain colour", {0, 0, 0, 0}, 1, 1, 190, 210, true},
      {"the sun in front: lit", {0, 0, -1, 0}, 1, 1, 190, 210, true},
      {"the sun behind: the night side", {0, 0, 1, 0}, 1, 1, 10, 40, true},
      {"the sun almost at the side: twilight", {1, 0, -0.05f, 0}, 1, 1, 50, 120, true},
      {"highlight off: dimmed", {0, 0, 0, 0}, 0, 1, 45, 75, true},
      {"half a disc: the middle only", {0, 0, 0, 0}, 1, 0.5f, 190, 210, false},
      {"no disc at all", {0, 0, 0, 0}, 1, 0, 0, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::ResetEngine();
    Screen::SetResolution(kWidth, kHeight);
    SceneManager::CreateScene("SunLit");
    Camera* cam = MakeCamera(Vector3::zero(), Color::black());
    GameObject* sun = GameObject::Create("Light");
    sun->AddComponent<Light>()->SetType(LightType::Directional);
    // Shines along -z, away from the side the camera sees, so a shader that used it would darken
    // rows that expect the full colour.
    sun->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // from behind the wall
    Material* m = Material::Create(Shader::Find("EarthMotion/SunLit"));
    m->SetColor("_Color", Color(0.8f, 0.8f, 0.8f, 1));
    m->SetVector("_CustomLight", c.customLight);
    m->SetFloat("_LightValue", c.lightValue);
    m->SetFloat("_Percent", c.percent);
    FullQuad(m, cam);
    StepFrames(1);
    Picture p = Screen();
    // The edge point is about 0.8 of the way from the middle to the left border: inside the full
    // disc, outside the half one.
    Color32 middle = p.at(kWidth / 2, kHeight / 2), edge = p.at(kWidth / 10, kHeight / 2);
    EXPECT_GE(middle.g, c.middleMin) << Str(middle);
    EXPECT_LE(middle.g, c.middleMax) << Str(middle);
    // The bound of 5 lies between the black background and the night side, which is at least 10,
    // so a dark wall still counts as drawn.
    EXPECT_EQ(edge.g > 5, c.edgeDrawn) << Str(edge);
  }
}

}  // namespace
}  // namespace gltest
