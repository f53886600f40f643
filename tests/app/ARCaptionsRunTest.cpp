// The AR caption lessons' walk-throughs (scripts/<label>-demo.script) run by the globe executable
// against each sample label served on loopback, as a new user meets them: from the lesson
// catalogue the item downloads and opens in 3-D mode with its first caption and that caption's
// effect on the globe, steps through captions whose effects replace each other, scans, tracks
// and loses the simulated globe (each found and entry into 3-D mode returning to the first key)
// and goes home, with nothing logged at error level. The pack's stand-in map halves colour the
// globe plain red.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Texture2D.h"
#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

struct Walk {
  std::string log;
  fs::path temp;
};

bool Bluish(const engine::Color& c) { return c.b > 0.6f && c.r < 0.5f; }
bool Yellowish(const engine::Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }
bool Orange(const engine::Color& c) { return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b < 0.3f; }

Walk RunLesson(runtest::ServedPack& pack, const std::string& label) {
  EXPECT_EQ(pack.error(), "");
  tooltest::Finished run = runtest::RunWalkThrough(pack, label);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(run.err), "") << run.err;
  return {run.err, pack.temp().path()};
}

TEST(ARCaptionsRunTest, TheWorldPopulationLessonShowsEachCaptionsEffectOnTheGlobeScansTracksAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("shijierenkou"));
  Walk w = RunLesson(pack, "shijierenkou");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene ShijieRenkou", "-------------  HandleLost start", "shijierenkou-3d.png",
                                            "tap 1146 488", "shijierenkou-yazhou.png", "----------- 创建动画",
                                            "-------------- 收起动画完成", "tap 1195 62", "-------------  HandleFound start",
                                            "shijierenkou-tracked.png", "tap 84 62", "-------------  HandleLost start",
                                            "waitscene StudentDownloadManager", "host message: SCENE_LOADED"}),
            "")
      << w.log;
  for (const char* shot : {"shijierenkou-3d.png", "shijierenkou-yazhou.png", "shijierenkou-ouzhou.png",
                           "shijierenkou-collapsed.png", "shijierenkou-tracked.png", "shijierenkou-back3d.png",
                           "shijierenkou-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  // The selection bar follows the key: the first on opening, on the found and back in 3-D mode.
  struct At {
    const char* shot;
    int y;
  };
  for (const At& a : {At{"shijierenkou-3d.png", 568}, At{"shijierenkou-yazhou.png", 488}, At{"shijierenkou-ouzhou.png", 408},
                      At{"shijierenkou-tracked.png", 568}, At{"shijierenkou-back3d.png", 568}}) {
    EXPECT_TRUE(Yellowish(runtest::PixelAt(w.temp / a.shot, 1042, a.y))) << a.shot;
    EXPECT_FALSE(Yellowish(runtest::PixelAt(w.temp / a.shot, 1042, a.y == 568 ? 488 : 568))) << a.shot;
  }
  // The panel's arrow marks its place: low for the overview's empty caption, at 0 with a caption,
  // its top alone in sight when collapsed, at 0 again after the found expanded it.
  for (const At& a : {At{"shijierenkou-3d.png", 50}, At{"shijierenkou-yazhou.png", 200},
                      At{"shijierenkou-collapsed.png", 60}, At{"shijierenkou-tracked.png", 200}}) {
    const engine::Color c = runtest::PixelAt(w.temp / a.shot, 530, a.y);
    EXPECT_TRUE(Bluish(c)) << a.shot << " " << c.r << " " << c.g << " " << c.b;
  }
  // One of the spots over East Asia: orange with the world's dense areas (the overview), red
  // with Asia's alone.
  for (const char* shot : {"shijierenkou-3d.png", "shijierenkou-back3d.png"})
    EXPECT_TRUE(Orange(runtest::PixelAt(w.temp / shot, 594, 380))) << shot;
  const engine::Color asia = runtest::PixelAt(w.temp / "shijierenkou-yazhou.png", 594, 380);
  EXPECT_TRUE(asia.r > 0.6f && asia.g < 0.25f) << asia.r << " " << asia.g << " " << asia.b;
}

TEST(ARCaptionsRunTest, TheVolcanicZoneLessonShowsEachButtonsBeltAnswersAVolcanoTapScansTracksAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("volcanicearthquakezone"));
  Walk w = RunLesson(pack, "volcanicearthquakezone");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene VolcanicEarthquakeZone", "volcanicearthquakezone-3d.png",
                                            "volcanicearthquakezone-volcano.png", "tap 1195 62",
                                            "-------------  HandleFound start", "volcanicearthquakezone-tracked.png",
                                            "waitscene StudentDownloadManager", "host message: SCENE_LOADED"}),
            "")
      << w.log;
  for (const char* shot : {"volcanicearthquakezone-3d.png", "volcanicearthquakezone-pacific.png",
                           "volcanicearthquakezone-volcano.png", "volcanicearthquakezone-alpine.png",
                           "volcanicearthquakezone-tracked.png", "volcanicearthquakezone-back3d.png",
                           "volcanicearthquakezone-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  struct At {
    const char* shot;
    int y;
  };
  // The selection stays on 环太平洋带 through the volcano tap; the found and 3-D mode return to 总览.
  for (const At& a : {At{"volcanicearthquakezone-3d.png", 568}, At{"volcanicearthquakezone-pacific.png", 488},
                      At{"volcanicearthquakezone-volcano.png", 488}, At{"volcanicearthquakezone-alpine.png", 408},
                      At{"volcanicearthquakezone-tracked.png", 568}, At{"volcanicearthquakezone-back3d.png", 568}}) {
    EXPECT_TRUE(Yellowish(runtest::PixelAt(w.temp / a.shot, 1002, a.y))) << a.shot;
    EXPECT_FALSE(Yellowish(runtest::PixelAt(w.temp / a.shot, 1002, a.y == 568 ? 488 : 568))) << a.shot;
  }
  // The panel's arrow by the lines of its text: none for the overview, two for the circum-Pacific
  // caption, three for Mount Fuji's text that the tap put in its place, three for the last caption.
  for (const At& a : {At{"volcanicearthquakezone-3d.png", 50}, At{"volcanicearthquakezone-pacific.png", 185},
                      At{"volcanicearthquakezone-volcano.png", 239}, At{"volcanicearthquakezone-alpine.png", 239},
                      At{"volcanicearthquakezone-tracked.png", 50}}) {
    const engine::Color c = runtest::PixelAt(w.temp / a.shot, 530, a.y);
    EXPECT_TRUE(Bluish(c)) << a.shot << " " << c.r << " " << c.g << " " << c.b;
  }
  // The Mediterranean-Himalayan belt (orange) with the overview and its own button, not with the
  // circum-Pacific one, nor after the volcano tap that kept it.
  for (const char* shot : {"volcanicearthquakezone-3d.png", "volcanicearthquakezone-alpine.png"})
    EXPECT_TRUE(Orange(runtest::PixelAt(w.temp / shot, 496, 472))) << shot;
  for (const char* shot : {"volcanicearthquakezone-pacific.png", "volcanicearthquakezone-volcano.png"})
    EXPECT_FALSE(Orange(runtest::PixelAt(w.temp / shot, 496, 472))) << shot;
}

TEST(ARCaptionsRunTest, ThePlateMovementLessonPlaysEachButtonsAnimationOnTheGlobeScansTracksAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("platemovementeffect"));
  Walk w = RunLesson(pack, "platemovementeffect");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene PlateMovementEffect", "platemovementeffect-3d.png", "tap 1195 62",
                                            "-------------  HandleFound start", "platemovementeffect-tracked.png",
                                            "waitscene StudentDownloadManager", "host message: SCENE_LOADED"}),
            "")
      << w.log;
  for (const char* shot : {"platemovementeffect-3d.png", "platemovementeffect-zhanglie-start.png",
                           "platemovementeffect-zhanglie.png", "platemovementeffect-xiachong-again.png",
                           "platemovementeffect-xiachong.png", "platemovementeffect-tracked.png",
                           "platemovementeffect-back3d.png", "platemovementeffect-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  struct At {
    const char* shot;
    int y;
  };
  for (const At& a : {At{"platemovementeffect-3d.png", 568}, At{"platemovementeffect-zhanglie.png", 488},
                      At{"platemovementeffect-xiachong.png", 408}, At{"platemovementeffect-tracked.png", 568},
                      At{"platemovementeffect-back3d.png", 568}}) {
    EXPECT_TRUE(Yellowish(runtest::PixelAt(w.temp / a.shot, 1022, a.y))) << a.shot;
    EXPECT_FALSE(Yellowish(runtest::PixelAt(w.temp / a.shot, 1022, a.y == 568 ? 488 : 568))) << a.shot;
  }
  // The collision's mountain (brown) stands between the plates in 3-D mode, at first and again;
  // the parting plates' ridge (yellow) has risen at the end and not at the start; the sinking
  // plate (blue) is back at its start just after the second press, and gone on at the end.
  const auto brown = [](const engine::Color& c) { return c.r > 0.3f && c.r < 0.75f && c.g > 0.15f && c.g < 0.5f && c.b < 0.3f; };
  const auto blue = [](const engine::Color& c) { return c.b > 0.6f && c.r < 0.4f; };
  for (const char* shot : {"platemovementeffect-3d.png", "platemovementeffect-back3d.png"})
    EXPECT_TRUE(brown(runtest::PixelAt(w.temp / shot, 617, 405))) << shot;
  EXPECT_FALSE(brown(runtest::PixelAt(w.temp / "platemovementeffect-zhanglie.png", 617, 405)));
  EXPECT_TRUE(Yellowish(runtest::PixelAt(w.temp / "platemovementeffect-zhanglie.png", 559, 269)));
  EXPECT_FALSE(Yellowish(runtest::PixelAt(w.temp / "platemovementeffect-zhanglie-start.png", 559, 269)));
  EXPECT_TRUE(blue(runtest::PixelAt(w.temp / "platemovementeffect-xiachong-again.png", 798, 444)));
  EXPECT_FALSE(blue(runtest::PixelAt(w.temp / "platemovementeffect-xiachong.png", 798, 444)));
}

TEST(ARCaptionsRunTest, ThePrecipitationLessonPlaysItsAreasOpensItsDetailPanelScansTracksAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("shijiejiangshui"));
  Walk w = RunLesson(pack, "shijiejiangshui");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene ShijieJiangshui", "shijiejiangshui-3d.png", "shijiejiangshui-panel.png",
                                            "tap 1195 62", "-------------  HandleFound start", "shijiejiangshui-tracked.png",
                                            "waitscene StudentDownloadManager", "host message: SCENE_LOADED"}),
            "")
      << w.log;
  for (const char* shot : {"shijiejiangshui-3d.png", "shijiejiangshui-equator.png", "shijiejiangshui-panel.png",
                           "shijiejiangshui-closed.png", "shijiejiangshui-coast.png", "shijiejiangshui-tracked.png",
                           "shijiejiangshui-back3d.png", "shijiejiangshui-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  struct At {
    const char* shot;
    int y;
  };
  for (const At& a : {At{"shijiejiangshui-3d.png", 568}, At{"shijiejiangshui-equator.png", 488},
                      At{"shijiejiangshui-panel.png", 248}, At{"shijiejiangshui-coast.png", 328},
                      At{"shijiejiangshui-tracked.png", 568}, At{"shijiejiangshui-back3d.png", 568}}) {
    EXPECT_TRUE(Yellowish(runtest::PixelAt(w.temp / a.shot, 1022, a.y))) << a.shot;
    EXPECT_FALSE(Yellowish(runtest::PixelAt(w.temp / a.shot, 1022, a.y == 568 ? 488 : 568))) << a.shot;
  }
  // The equatorial belt (blue) with the overview, its own key and the detail panel's key that left
  // it; the East Asian coast (green) with the overview and its own key only.
  const auto blue = [](const engine::Color& c) { return c.b > 0.6f && c.r < 0.4f; };
  const auto green = [](const engine::Color& c) { return c.g > 0.6f && c.r < 0.4f && c.b < 0.5f; };
  for (const char* shot : {"shijiejiangshui-3d.png", "shijiejiangshui-equator.png", "shijiejiangshui-panel.png"})
    EXPECT_TRUE(blue(runtest::PixelAt(w.temp / shot, 461, 374))) << shot;
  EXPECT_FALSE(blue(runtest::PixelAt(w.temp / "shijiejiangshui-coast.png", 461, 374)));
  for (const char* shot : {"shijiejiangshui-3d.png", "shijiejiangshui-coast.png", "shijiejiangshui-back3d.png"})
    EXPECT_TRUE(green(runtest::PixelAt(w.temp / shot, 730, 438))) << shot;
  EXPECT_FALSE(green(runtest::PixelAt(w.temp / "shijiejiangshui-equator.png", 730, 438)));
  // The detail panel at the left: open with its key, gone after its close button.
  EXPECT_GT(runtest::PixelAt(w.temp / "shijiejiangshui-panel.png", 300, 520).b, 0.2f);
  EXPECT_LT(runtest::PixelAt(w.temp / "shijiejiangshui-closed.png", 300, 520).b, 0.16f);
}

// The bright pixels (arrow heads, labels) in a box of a screenshot, from its bottom-left corner.
int BrightIn(const fs::path& shot, int x0, int y0, int x1, int y1) {
  auto picture = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(shot), shot.filename().string());
  if (!picture) return -1;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const engine::Color c = (*picture)->GetPixel(x, y);
      n += c.r > 0.85f && c.g > 0.85f && c.b > 0.6f ? 1 : 0;
    }
  return n;
}

TEST(ARCaptionsRunTest, TheOceanCurrentLessonRunsEachButtonsCurrentsRetractsInScanTracksAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("oceancurrentnew"));
  Walk w = RunLesson(pack, "oceancurrentnew");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene OceanCurrentNew", "-------------  HandleLost start",
                                            "oceancurrentnew-3d.png", "tap 1195 62", "----------- 创建动画",
                                            "-------------  HandleFound start", "oceancurrentnew-tracked.png",
                                            "tap 84 62", "-------------  HandleLost start",
                                            "waitscene StudentDownloadManager", "host message: SCENE_LOADED"}),
            "")
      << w.log;
  const std::string p = "oceancurrentnew-";
  for (const char* shot : {"3d", "northpacific", "indian", "scan", "tracked", "back3d", "home"})
    EXPECT_EQ(runtest::NotUniform(w.temp / (p + shot + ".png")), "") << shot;
  // The selection bar: the first caption on opening, on the found and back in 3-D mode.
  struct At {
    const char* shot;
    int y;
  };
  for (const At a : {At{"3d", 568}, At{"northpacific", 488}, At{"indian", 328}, At{"tracked", 568}, At{"back3d", 568}})
    for (int y : {568, 488, 408, 328})
      EXPECT_EQ(Yellowish(runtest::PixelAt(w.temp / (p + a.shot + ".png"), 1042, y)), y == a.y) << a.shot << " " << y;
  // The panel's arrow: at its place with a caption, only its top in sight in scan mode, expanded
  // again by the found.
  for (const At a : {At{"3d", 200}, At{"scan", 60}, At{"tracked", 200}})
    {
      const engine::Color c = runtest::PixelAt(w.temp / (p + a.shot + ".png"), 540, a.y);
      EXPECT_TRUE(Bluish(c)) << a.shot << " " << c.r << " " << c.g << " " << c.b;
    }
  // The Indian Ocean's arrows run with every current and with their own button, not with the
  // north Pacific's; the north Pacific's arrows and label the other way round.
  const auto indian = [&](const char* shot) { return BrightIn(w.temp / (p + shot + ".png"), 500, 240, 600, 360); };
  const auto pacific = [&](const char* shot) { return BrightIn(w.temp / (p + shot + ".png"), 740, 340, 830, 510); };
  EXPECT_GT(indian("3d"), 0);
  EXPECT_GT(indian("indian"), 0);
  EXPECT_EQ(indian("northpacific"), 0);
  EXPECT_GT(pacific("3d"), 0);
  EXPECT_GT(pacific("northpacific"), 0);
  EXPECT_EQ(pacific("indian"), 0);
}

TEST(ARCaptionsRunTest, TheGraticuleLessonPlaysItsGridAndHemispheresWithTurningLabelsScansTracksAndGoesHome) {
  runtest::ServedPack pack(runtest::OverlayManifest("cognizetellurion"));
  Walk w = RunLesson(pack, "cognizetellurion");
  EXPECT_EQ(runtest::MissingInOrder(w.log, {"waitscene CognizeTellurion", "-------------  HandleLost start",
                                            "cognizetellurion-3d.png", "cognizetellurion-eastwest.png", "tap 1195 62",
                                            "-------------  HandleFound start", "cognizetellurion-tracked.png",
                                            "waitscene StudentDownloadManager", "host message: SCENE_LOADED"}),
            "")
      << w.log;
  for (const char* shot : {"cognizetellurion-3d.png", "cognizetellurion-latitude.png", "cognizetellurion-meridians-start.png",
                           "cognizetellurion-meridians.png", "cognizetellurion-graticule.png",
                           "cognizetellurion-northsouth-half.png", "cognizetellurion-northsouth.png",
                           "cognizetellurion-eastwest.png", "cognizetellurion-tracked.png", "cognizetellurion-back3d.png",
                           "cognizetellurion-home.png"})
    EXPECT_EQ(runtest::NotUniform(w.temp / shot), "") << shot;
  auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(w.temp / shot, x, y); };
  struct At {
    const char* shot;
    int y;
  };
  // The selection follows the key; the found and the return to 3-D mode select the first again.
  for (const At& a : {At{"cognizetellurion-3d.png", 568}, At{"cognizetellurion-latitude.png", 488},
                      At{"cognizetellurion-meridians.png", 408}, At{"cognizetellurion-graticule.png", 328},
                      At{"cognizetellurion-northsouth.png", 248}, At{"cognizetellurion-eastwest.png", 168},
                      At{"cognizetellurion-tracked.png", 568}, At{"cognizetellurion-back3d.png", 568}}) {
    EXPECT_TRUE(Yellowish(at(a.shot, 1022, a.y))) << a.shot;
    EXPECT_FALSE(Yellowish(at(a.shot, 1022, a.y == 568 ? 488 : 568))) << a.shot;
  }
  // The panel's arrow by the lines of its caption: two for the first, three for the latitudes, none
  // for the overview.
  for (const At& a : {At{"cognizetellurion-3d.png", 185}, At{"cognizetellurion-latitude.png", 239},
                      At{"cognizetellurion-graticule.png", 50}})
    EXPECT_TRUE(Bluish(at(a.shot, 530, a.y))) << a.shot;
  // The axis above the north pole with the first key, not with the parallels.
  const auto reddish = [](const engine::Color& c) { return c.r > 0.4f && c.g < 0.2f && c.b < 0.2f; };
  for (const char* shot : {"cognizetellurion-3d.png", "cognizetellurion-back3d.png", "cognizetellurion-graticule.png"})
    EXPECT_TRUE(reddish(at(shot, 640, 580))) << shot;
  EXPECT_FALSE(reddish(at("cognizetellurion-latitude.png", 640, 580)));
  // The parallel of 30°N (light blue) with the parallels; the central meridian yellow at first and
  // cyan once the clip's event has recoloured the meridians, and still in the overview.
  const auto paleBlue = [](const engine::Color& c) { return c.b > 0.9f && c.g > 0.75f && c.r < 0.65f; };
  const auto cyan = [](const engine::Color& c) { return c.g > 0.9f && c.b > 0.9f && c.r < 0.5f; };
  const auto paleYellow = [](const engine::Color& c) { return c.r > 0.9f && c.g > 0.8f && c.b > 0.4f && c.b < 0.7f; };
  EXPECT_TRUE(paleBlue(at("cognizetellurion-latitude.png", 600, 488)));
  EXPECT_FALSE(paleBlue(at("cognizetellurion-3d.png", 600, 488)));
  EXPECT_TRUE(paleYellow(at("cognizetellurion-meridians-start.png", 640, 480)));
  for (const char* shot : {"cognizetellurion-meridians.png", "cognizetellurion-graticule.png"})
    EXPECT_TRUE(cyan(at(shot, 640, 480))) << shot;
  EXPECT_FALSE(cyan(at("cognizetellurion-latitude.png", 640, 480)));
  // The shading: the north untinted while the south fades in, then orange; the south blue once the
  // folded panel shows it; the eastern half violet; none with the parallels alone.
  EXPECT_LT(at("cognizetellurion-northsouth-half.png", 560, 420).g, 0.1f);
  EXPECT_GT(at("cognizetellurion-northsouth.png", 560, 420).g, 0.2f);
  const engine::Color south = at("cognizetellurion-northsouth.png", 600, 250);
  EXPECT_TRUE(south.b > 0.4f && south.b > south.r) << south.r << " " << south.g << " " << south.b;
  EXPECT_GT(at("cognizetellurion-eastwest.png", 560, 420).b, 0.3f);
  EXPECT_LT(at("cognizetellurion-latitude.png", 560, 420).b, 0.1f);
}

#endif

}  // namespace
