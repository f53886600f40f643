// Texture2D: pixels, formats, PNG/JPEG in and out, ReadPixels through the backend hook or the
// render texture's stand-in, and loading textures and sprites from the resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderTestUtil.h"
#include "engine/content/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using rendertest::Near;

namespace {

// Pixels are pushed through the ways in and out of Texture2D and compared on the far side: formats
// and raw data, PNG and JPEG, ReadPixels and resource files. Pattern supplies a picture in which
// each pixel is different, so a swapped row, column or channel shows up as a wrong value. Pixel
// lists run row by row from the bottom, which is why the tests index them as y * width + x.
// FakeScreen stands in for the render backend where ReadPixels needs one, and TearDown uninstalls
// it.
class TextureTest : public rendertest::RenderTest {
 protected:
  void TearDown() override {
    // The installed backend outlives the test body, so it is removed here; otherwise the next test
    // would read its pixels from this one's FakeScreen.
    RenderBackend::Install(nullptr);
    RenderTest::TearDown();
  }
  // A 4 x 3 picture whose every pixel differs: r = x, g = y, b = x + y (scaled), a by row.
  static Texture2D* Pattern(TextureFormat format = TextureFormat::RGBA32) {
    Texture2D* t = Texture2D::Create(4, 3, format, false, "pattern");
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Color(x / 3.0f, y / 2.0f, (x + y) / 5.0f, 1.0f - 0.25f * y));
    t->Apply();
    return t;
  }
};

TEST_F(TextureTest, NewTexturesAreTheOriginalsGreyAndPixelsReadBackBottomUp) {
  Texture2D* t = Texture2D::Create(2, 2);
  EXPECT_EQ(t->GetPixels32()[0], Color32(205, 205, 205, 205));
  Texture2D* p = Pattern();
  // At x = 3, y = 0 the pattern gives r = 3/3, g = 0, b = 3/5 and a = 1.
  EXPECT_TRUE(Near(p->GetPixel(3, 0), Color(1, 0, 0.6f, 1)));
  std::vector<Color> all = p->GetPixels();
  ASSERT_EQ(all.size(), 12u);
  EXPECT_TRUE(Near(all[4 * 2 + 1], p->GetPixel(1, 2)));  // row by row from the bottom
  std::vector<Color> block = p->GetPixels(1, 1, 2, 2);
  ASSERT_EQ(block.size(), 4u);
  // The block starts at (1, 1) and is 2 wide, so index 3 is its top right pixel, (2, 2) in the
  // texture.
  EXPECT_TRUE(Near(block[3], p->GetPixel(2, 2)));
  EXPECT_TRUE(p->GetPixels(3, 2, 2, 2).empty());  // out of range: logged, nothing
  EXPECT_TRUE(LogContains("out of bounds"));
}

TEST_F(TextureTest, FormatsKeepTheirChannels) {
  // A channel the format does not store reads back as a fixed value: alpha as 255, the colour of
  // Alpha8 as white, the green and blue of R8 as 0.
  struct Case {
    TextureFormat format;
    Color32 expected;
    size_t bytesPerPixel;
  } cases[] = {
      {TextureFormat::RGBA32, {10, 20, 30, 40}, 4},
      {TextureFormat::ARGB32, {10, 20, 30, 40}, 4},
      {TextureFormat::RGB24, {10, 20, 30, 255}, 3},
      {TextureFormat::Alpha8, {255, 255, 255, 40}, 1},
      {TextureFormat::R8, {10, 0, 0, 255}, 1},
  };
  for (const Case& c : cases) {
    Texture2D* t = Texture2D::Create(2, 1, c.format, false);
    t->SetPixels32({Color32(10, 20, 30, 40), Color32(10, 20, 30, 40)});
    EXPECT_EQ(t->GetPixels32()[1], c.expected) << static_cast<int>(c.format);
    std::string raw = t->GetRawTextureData();
    // Raw data holds just the stored channels with no row padding, for example 2 * 3 = 6 bytes for
    // RGB24. The textures are made without mipmaps, which would add to the size.
    EXPECT_EQ(raw.size(), 2 * c.bytesPerPixel);
    Texture2D* back = Texture2D::Create(2, 1, c.format, false);
    ASSERT_TRUE(back->LoadRawTextureData(raw));
    EXPECT_EQ(back->GetPixels32()[0], c.expected) << static_cast<int>(c.format);
  }
}

TEST_F(TextureTest, WrapModeDecidesOutOfRangeCoordinates) {
  Texture2D* t = Pattern();
  // The texture is 4 x 3. Repeat takes x 5 to 5 - 4 = 1 and y -1 to 2; Clamp stops at the edges 3
  // and 0. Mirror reflects with the edge pixel doubled, so x 4 gives 3, x 9 gives 1 after a period
  // of 8, and y 4 gives 1. MirrorOnce reflects x -2 to 1 but clamps y 7 to 2.
  struct Case {
    TextureWrapMode mode;
    int x, y;
    int expectX, expectY;
  } cases[] = {
      {TextureWrapMode::Repeat, 5, -1, 1, 2},
      {TextureWrapMode::Clamp, 5, -1, 3, 0},
      {TextureWrapMode::Mirror, 4, -1, 3, 0},
      {TextureWrapMode::Mirror, 9, 4, 1, 1},
      {TextureWrapMode::MirrorOnce, -2, 7, 1, 2},
  };
  for (const Case& c : cases) {
    t->SetWrapMode(c.mode);
    // The expected colour is fetched through GetPixels with coordinates inside the texture, so the
    // wrap mode under test has no part in it.
    Color expected = t->GetPixels(c.expectX, c.expectY, 1, 1)[0];
    EXPECT_TRUE(Near(t->GetPixel(c.x, c.y), expected)) << static_cast<int>(c.mode) << " " << c.x << "," << c.y;
  }
}

TEST_F(TextureTest, PngRoundTripIsExactAndJpegIsClose) {
  Texture2D* src = Pattern();
  std::string png = src->EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  // The PNG signature has its three letters after one leading non-text byte, hence the offset of
  // 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The size given here is replaced: LoadImage resizes the texture to the picture, and a PNG with
  // alpha makes it ARGB32 although the source was RGBA32.
  Texture2D* back = Texture2D::Create(1, 1);
  ASSERT_TRUE(back->LoadImage(png));
  EXPECT_EQ(back->width(), 4);
  EXPECT_EQ(back->height(), 3);
  EXPECT_EQ(back->format(), TextureFormat::ARGB32);
  EXPECT_EQ(back->GetPixels32(), src->GetPixels32());  // alpha too, rows in the same order

  // A flat colour survives JPEG at any quality within a few steps; the quality changes the size.
  Texture2D* flat = Texture2D::Create(16, 16, TextureFormat::RGB24, false);
  flat->Fill(Color32(200, 40, 90, 255));
  for (int q : {50, 75, 100}) {
    std::string jpg = flat->EncodeToJPG(q);
    ASSERT_GT(jpg.size(), 2u);
    // A JPEG stream starts with a marker whose first byte is 0xFF. The cast is needed because a
    // plain char may be signed and would then compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(jpg[0]), 0xFF);
    Texture2D* j = Texture2D::FromImage(jpg, "j");
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->format(), TextureFormat::RGB24);
    Color32 c = j->GetPixels32()[7 * 16 + 7];
    EXPECT_NEAR(c.r, 200, 4) << q;
    EXPECT_NEAR(c.g, 40, 4) << q;
    EXPECT_NEAR(c.b, 90, 4) << q;
  }
  // Orientation survives JPEG: the top half stays bright.
  Texture2D* halves = Texture2D::Create(16, 16, TextureFormat::RGB24, false);
  // Row 0 is the bottom, so y >= 8 is the upper half. The edge lies on a border of JPEG's 8 x 8
  // blocks, which keeps bright and dark out of the same luma block.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) halves->SetPixel(x, y, y >= 8 ? Color::white() : Color::black());
  Texture2D* hj = Texture2D::FromImage(halves->EncodeToJPG(100), "halves");
  EXPECT_GT(hj->GetPixel(8, 14).r, 0.9f);
  EXPECT_LT(hj->GetPixel(8, 1).r, 0.1f);
  EXPECT_LT(halves->EncodeToJPG(10).size(), halves->EncodeToJPG(100).size());
}

// Computes the CRC-32 that PNG chunks carry, bit by bit with the reflected polynomial. 0u - (c &
// 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is applied without
// a branch.
uint32_t Crc32(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

TEST_F(TextureTest, UndecodableBytesLeaveTheTextureAsItWas) {
  Texture2D* t = Pattern();
  auto before = t->GetPixels32();
  EXPECT_FALSE(t->LoadImage("not an image at all"));
  std::string png = t->EncodeToPNG();
  // Half a PNG still has a valid signature and header, so this fails later in decoding than the
  // plain text above; the size and pixels must survive that too.
  EXPECT_FALSE(t->LoadImage(png.substr(0, png.size() / 2)));  // a truncated PNG
  EXPECT_EQ(t->width(), 4);
  EXPECT_EQ(t->GetPixels32(), before);
  EXPECT_EQ(Texture2D::FromImage("junk", "junk"), nullptr);

  // A small PNG whose header claims 100000 x 100000 pixels is refused before anything is allocated.
  std::string huge = png;
  // The 8 signature bytes, the 4-byte chunk length and the 4-byte type put the width at offset 16
  // and the height at 20. The bytes 00 01 86 A0 are 65536 + 34304 + 160 = 100000.
  for (int i : {16, 20}) {  // IHDR width and height, big-endian
    huge[i] = 0;
    huge[i + 1] = 0x01;
    huge[i + 2] = static_cast<char>(0x86);
    huge[i + 3] = static_cast<char>(0xA0);
  }
  // The checksum covers type and data, 4 + 13 = 17 bytes from offset 12, and is stored right after
  // them at 29, high byte first. It is recomputed so that the size, not a bad checksum, is the
  // reason for the refusal.
  uint32_t crc = Crc32(huge.substr(12, 17));  // "IHDR" and its 13 bytes
  for (int k = 0; k < 4; ++k) huge[29 + k] = static_cast<char>(crc >> (24 - 8 * k));
  EXPECT_FALSE(t->LoadImage(huge));
  EXPECT_TRUE(LogContains("too large"));
}

class FakeScreen : public RenderBackend {
 public:
  // Each pixel carries its own source position in red and green, so a copied pixel tells where it
  // was read from. The casts hold this for coordinates below 256.
  bool ReadPixels(RenderTexture* source, int x, int y, int w, int h, std::vector<Color32>& out) override {
    lastSource = source;
    out.clear();
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) out.emplace_back(static_cast<uint8_t>(x + i), static_cast<uint8_t>(y + j), 7, 255);
    return true;
  }
  RenderTexture* lastSource = nullptr;
};

TEST_F(TextureTest, ReadPixelsCopiesFromTheBackendsReadTarget) {
  Screen::SetResolution(64, 32);
  auto screen = std::make_shared<FakeScreen>();
  RenderBackend::Install(screen);
  Texture2D* photo = Texture2D::Create(Screen::width(), Screen::height(), TextureFormat::RGB24, false);
  photo->ReadPixels(Rect(0, 0, 64, 32), 0, 0);
  EXPECT_EQ(screen->lastSource, nullptr);  // the screen
  EXPECT_EQ(photo->GetPixels32()[5 * 64 + 10], Color32(10, 5, 7, 255));

  // A part of the screen to a place in the texture.
  Texture2D* part = Texture2D::Create(8, 8, TextureFormat::RGBA32, false);
  // Source pixel (20, 10) lands at (2, 3), which is index 3 * 8 + 2 = 26.
  part->ReadPixels(Rect(20, 10, 4, 4), 2, 3);
  EXPECT_EQ(part->GetPixels32()[3 * 8 + 2], Color32(20, 10, 7, 255));
  EXPECT_EQ(part->GetPixels32()[0], Color32(205, 205, 205, 205));  // outside the copy: untouched

  // Out of the screen: clipped, with an error.
  part->ReadPixels(Rect(62, 30, 4, 4), 0, 0);
  // The area reaches x 66 and y 34 on a 64 x 32 screen, so 2 x 2 pixels are left. They are still
  // written from (0, 0), as the next check shows.
  EXPECT_TRUE(LogContains("out of bounds"));
  EXPECT_EQ(part->GetPixels32()[0], Color32(62, 30, 7, 255));

  RenderTexture* rt = RenderTexture::Create(16, 16);
  // An active render texture replaces the screen as the source of ReadPixels.
  RenderTexture::SetActive(rt);
  part->ReadPixels(Rect(0, 0, 2, 2), 0, 0);
  EXPECT_EQ(screen->lastSource, rt);
}

TEST_F(TextureTest, WithoutABackendRenderTexturesReadTheirStandIn) {
  RenderTexture* rt = RenderTexture::Create(4, 4, 0);
  ASSERT_TRUE(rt->Create());
  rt->cpuPixels()[1 * 4 + 2] = Color32(1, 2, 3, 4);
  RenderTexture::SetActive(rt);
  Texture2D* t = Texture2D::Create(4, 4);
  t->ReadPixels(Rect(0, 0, 4, 4), 0, 0);
  EXPECT_EQ(t->GetPixels32()[1 * 4 + 2], Color32(1, 2, 3, 4));
  EXPECT_EQ(t->GetPixels32()[0], Color32(0, 0, 0, 0));

  RenderTexture::SetActive(nullptr);
  t->ReadPixels(Rect(0, 0, 4, 4), 0, 0);  // the screen, with nothing drawing it: black
  EXPECT_EQ(t->GetPixels32()[0], Color32(0, 0, 0, 255));
  t->ReadPixels(Rect(0, 0, 4, 4), 0, 0);
  EXPECT_EQ(CountLog("no renderer"), 1);  // said once
}

TEST_F(TextureTest, TemporaryRenderTexturesAreReused) {
  // Two requests alike in size and depth get different textures while both are in use; a texture
  // is handed out again after its release.
  RenderTexture* a = RenderTexture::GetTemporary(32, 32, 24);
  RenderTexture* b = RenderTexture::GetTemporary(32, 32, 24);
  EXPECT_NE(a, b);
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::GetTemporary(32, 32, 24), a);
  EXPECT_NE(RenderTexture::GetTemporary(16, 32, 24), a);
}

TEST_F(TextureTest, TexturesAndSpritesLoadFromResources) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(dataDir()) / "res";
  fs::create_directories(root / "Pic");
  for (int i = 0; i < 3; ++i) {
    Texture2D* t = Texture2D::Create(8 + i, 4, TextureFormat::RGBA32, false);
    // The widths 8, 9 and 10 identify the files later. The temporary stream closes at the end of
    // the statement, so the file is complete before it is loaded.
    std::ofstream(root / "Pic" / ("scan" + std::to_string(i) + ".png"), std::ios::binary) << t->EncodeToPNG();
  }
  std::ofstream(root / "Pic" / "photo.jpg", std::ios::binary) << Pattern()->EncodeToJPG(90);
  std::ofstream(root / "Pic" / "notes.txt") << "not a texture";
  Resources::SetRoot(root.string());

  std::vector<Texture2D*> all = Resources::LoadAll<Texture2D>("Pic");
  ASSERT_EQ(all.size(), 4u);  // file-name order: photo, scan0..2
  EXPECT_EQ(all[0]->name(), "photo");
  EXPECT_EQ(all[0]->format(), TextureFormat::RGB24);
  EXPECT_EQ(all[3]->name(), "scan2");
  EXPECT_EQ(all[3]->width(), 10);

  Sprite* s = Resources::Load<Sprite>("Pic/scan1");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->texture(), Resources::Load<Texture2D>("Pic/scan1"));  // the same texture
  // A sprite loaded from a plain picture covers all of it, 9 x 4 for scan1, with its pivot at the
  // centre in pixels, (4.5, 2).
  EXPECT_EQ(s->rect(), Rect(0, 0, 9, 4));
  EXPECT_TRUE(Near(s->pivot(), Vector2(4.5f, 2)));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
  EXPECT_NE(Resources::Load<Texture>("Pic/scan0"), nullptr);  // as the base type too
}

}  // namespace
