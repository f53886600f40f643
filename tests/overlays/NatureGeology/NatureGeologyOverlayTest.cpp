// The nature-geology overlay in its real scene (content/naturegeology/NatureGeology.scene) with a
// small pack: the five views and what each shows, the feature items in the subtitle panel, the
// drift video with one audio source however often it is chosen, the structure sequence played
// once, the volcanic blink ending visible, the plate check, the animation utilities' steps and a
// marker tap.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "engine/core/Mathf.h"
#include "frame/common/GlobalScriptCorvel.h"
#include "overlays/NatureGeology/NatureGeologyCtrlCorvel.h"
#include "overlays/NatureGeology/PlateCheckCorvel.h"
#include "overlays/base/OverlayLayersCorvel.h"
#include "overlays/base/ZiMuManagerCorvel.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

// Reads in binary mode so that prefab, movie and XML bytes go into the pack unchanged. A file that
// can't be opened gives an empty string and no failure here, so a wrong path first shows up later,
// when the content is used.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own pack, content store and freshly loaded scene, then works mostly through
// button presses and taps. Checks read the controller's public fields, the active flags of the
// globe's children and the log.
class NatureGeologyOverlayTest : public nettest::NetTest {
 protected:
  // The order matters: the resources root, the scene resolver and an initialised store have to be
  // in place before the scene loads. A failed ASSERT ends this method early, and gtest then skips
  // the test body but still runs TearDown.
  void SetUp() override {
    NetTest::SetUp();
    NameOverlayLayers();
    Screen::SetResolution(1280, 720);
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    SceneFile::InstallSceneResolver();
    storetest::TestPack pack;
    pack.Add("NatureGeologyData/ConfigNatureGeologySet.xml", "data/set.xml", ReadText(GLOBE_TEST_DIR "/fixtures/ConfigNatureGeologySet.xml"), "TextAsset")
        .Add("NatureGeologyModels/TargetModels/Earth.prefab", "models/Earth.prefab", ReadText(GLOBE_TEST_DIR "/fixtures/Earth.prefab"), "Prefab")
        .Add("NatureGeologyModels/bankuai.mov", "video/bankuai.mov", Clip(), "VideoClip");
    // Four clips: the Chinese ones last 1 s and the English ones 0.5 s. The addresses are lower
    // case without spaces, whereas the drift item's AssetName is " ContinentalDrift ". The
    // comparison with std::string("cn") compares text; two plain char pointers would compare
    // addresses.
    for (const char* name : {"seismicbelt", "continentaldrift"})
      for (const char* group : {"cn", "en"})
        pack.Add(std::string("NatureGeologyAudios/") + group + "/" + name + ".ogg", std::string("audio/") + group + name + ".ogg",
                 servicetest::Wav(group == std::string("cn") ? 1.0 : 0.5), "AudioClip");
    // Of the plates, just OuYa and FeiZhou get textures, so a test that waits for loaded plate
    // textures can turn the globe to these two and no others.
    for (const char* tex : {"OuYa_9131N", "OuYa_S", "FeiZhou_9131N", "FeiZhou_S", "gr_transparecy"})
      pack.Add(std::string("NatureGeologyModels/loadModels/DaZhou/") + tex + ".png", std::string("tex/") + tex + ".png",
               Png(), "Texture2D");
    // The materials are the real ones from the content folder, while their textures are tiny
    // placeholders.
    for (const char* mat : {"DiZhen_N", "DiZhen_S", "HuoShan_N", "HuoShan_S"}) {
      pack.Add(std::string("NatureGeologyModels/Materials/") + mat + ".mat", std::string("mat/") + mat + ".mat",
               ReadText(std::string(GLOBE_SOURCE_DIR "/content/naturegeology/") + mat + ".mat"), "Material");
      pack.Add(std::string("NatureGeologyModels/Textures/") + mat + ".png", std::string("tex/") + mat + ".png", Png(), "Texture2D");
    }
    // The pack must be completely written before Initialize is pointed at the same folder.
    pack.WriteTo(dataDir() + "/remote");
    auto init = ContentStore::Initialize(dataDir() + "/remote");
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    // This is a static switch, so it has to be cleared before the component below is added and
    // starts.
    GlobalScriptCorvel::LogOffAtStart = false;  // the test reads the log
    GameObject::Create("Global")->AddComponent<GlobalScriptCorvel>();
    SceneManager::RegisterScene("NatureGeology", SceneFile::Builder(GLOBE_SOURCE_DIR "/content/naturegeology/NatureGeology.scene"));
    SceneManager::LoadScene("NatureGeology");
    StepFrames(2);
    ctrl = FindObjectOfType<NatureGeologyCtrlCorvel>();
    ASSERT_NE(ctrl, nullptr);
    // The globe and the item set are both awaited, because a press before either has arrived would
    // test a half-loaded overlay.
    ASSERT_TRUE(StepUntil([&] { return ctrl->EarthObj && ctrl->FindItem("seismicbelt"); })) << LogText();
    StepSeconds(2);
  }
  // Waits for outstanding work before the base class tears down. EXPECT is used because an ASSERT
  // would return at once and skip NetTest::TearDown.
  void TearDown() override {
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }
  // A 2 s clip with a tone, made by ffmpeg.
  std::string Clip() {
    const std::string path = dataDir() + "/drift.mov";
    // Two seconds at 10 frames per second give 20 frames. The sine input gives the movie a sound
    // track, which the check for the video's audio clip depends on. ffmpeg must be on the path.
    const std::string cmd = "ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=2:size=64x48:rate=10 -f lavfi -i "
                            "sine=duration=2 -c:a aac -pix_fmt yuv420p -shortest " + path;
    // ADD_FAILURE records the error and carries on; an ASSERT can't be used in a function that
    // returns a value.
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
    return ReadText(path);
  }
  // The pixels are never set, since the tests compare textures by name or by pointer and not by
  // content.
  static std::string Png() {
    Texture2D t(2, 2);
    return t.EncodeToPNG();
  }
  // Taps the middle of the rectangle and not the transform's position, which is the pivot and may
  // lie on an edge. The world position is used directly as a screen position, so the canvas must
  // have one world unit per pixel. A missing button ends this helper, not the calling test.
  void Press(const std::string& button) {
    GameObject* go = GameObject::Find(button);
    ASSERT_NE(go, nullptr) << button;
    auto* rect = static_cast<RectTransform*>(go->transform());
    Vector3 centre = rect->TransformPoint(Vector3(rect->rect().center().x, rect->rect().center().y, 0));
    InputInjector::Tap({centre.x, centre.y});
    StepFrames(30);  // the press animation runs before the handler
  }
  // Reads the child's own flag, whatever its parents' state. A child that doesn't exist also
  // counts as inactive.
  bool Active(const char* child) const {
    Transform* t = ctrl->EarthObj->transform()->Find(child);
    return t && t->gameObject()->activeSelf();
  }
  ZiMuManagerCorvel* Zimu() const { return ZiMuManagerCorvel::Ins(); }
  // Gives an empty string when there is no panel, the panel is hidden, it holds no item or the
  // item has no AssetName.
  std::string Shown() const {
    auto* z = Zimu();
    return z && z->gameObject()->activeSelf() && z->m_modeitem ? z->m_modeitem->AssetName.value_or("") : "";
  }

  // Owned by the scene and null until SetUp has found it, so Active works only after that.
  NatureGeologyCtrlCorvel* ctrl = nullptr;
};

TEST_F(NatureGeologyOverlayTest, EachViewShowsItsPartsAndItsItem) {
  EXPECT_EQ(ctrl->view(), NatureGeologyCtrlCorvel::View::Plates) << "opens on the plates view";
  struct Case {
    const char* button;
    bool flag, collider, earth002, banKuai, dihe, huoShan, diZhen, drift;
    const char* item;
  };
  // The rows run in this order in one scene, so each also checks that the previous view's parts
  // went away: diZhen is true in the first row and must be false in the second. The structure view
  // has to stay last, because the panel check after the loop relies on it.
  const Case cases[] = {
      {"DeZhenDai_btn", true, true, true, false, false, false, true, false, "seismicbelt"},
      {"BanKuaiFenBu_btn", true, true, true, true, false, false, false, false, ""},
      {"HuoShanDai_btn", true, true, true, false, false, true, false, false, ""},  // the fixture has no volcanic item
      {"BanKuaiPiaoYi_btn", true, true, true, false, false, false, false, true, " ContinentalDrift "},
      {"DiQiuJieGou_btn", false, false, false, false, true, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Press(c.button);
    EXPECT_EQ(GlobalScriptCorvel::Instance()->m_ISDepthMask, c.flag);
    EXPECT_EQ(ctrl->m_SphereCollider->enabled(), c.collider);
    EXPECT_EQ(Active("Earth002"), c.earth002);
    EXPECT_EQ(Active("BanKuai"), c.banKuai);
    EXPECT_EQ(Active("dihe"), c.dihe);
    EXPECT_EQ(Active("Earth_HuoShan"), c.huoShan);
    EXPECT_EQ(Active("Earth_DiZhen"), c.diZhen);
    EXPECT_EQ(Active("bankuaipiaoyi"), c.drift);
    // An empty item means the row says nothing about the panel's content.
    if (*c.item) {
      EXPECT_EQ(Shown(), c.item);
    }
  }
  EXPECT_FALSE(Zimu()->gameObject()->activeSelf()) << "the structure view hides the panel";
  // The single volcanic press in the table accounts for the one line.
  EXPECT_EQ(CountLog("NatureGeologyCtrlCorvel: no item named volcanicbelt"), 1);
}

TEST_F(NatureGeologyOverlayTest, TheDriftVideoPlaysWithOneSoundSourceAndOtherViewsStopIt) {
  VideoPlayer* player = ctrl->m_MediaPlayer.get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->source(), VideoSource::Url) << "set up stopped, without a clip";
  // The second round chooses the view again without leaving it. If each choice added a sound
  // source, the count would then be 2.
  for (int press = 0; press < 2; ++press) {
    Press("BanKuaiPiaoYi_btn");
    // Frame 3 is 0.3 s into the clip, which proves that pictures advance and not just that the
    // playing flag is set.
    ASSERT_TRUE(StepUntil([&] { return player->isPlaying() && player->frame() >= 3; })) << LogText();
    EXPECT_EQ(player->gameObject()->GetComponents<AudioSource>().size(), 1u) << "one sound source however often";
    EXPECT_NE(player->GetTargetAudioSource(0)->clip(), nullptr) << "the video's sound";
  }
  auto* screen = ctrl->m_BanKuaiPiaoYi->GetComponentInChildren<MeshRenderer>(true);
  EXPECT_EQ(screen->material()->GetTexture("_MainTex"), player->texture()) << "the picture on the drift screen";
  Press("BanKuaiFenBu_btn");
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(NatureGeologyOverlayTest, TheStructurePlaysItsSequenceOnceAndTheVolcanicBeltsBlinkToVisible) {
  Press("DiQiuJieGou_btn");
  GameObject* part = ctrl->m_DiXinAnimation->m_FenDiQiu->gameObject();
  EXPECT_TRUE(part->activeSelf()) << "the cut-away part slides off first";
  // Long enough for the whole sequence, so that both log lines below have been written.
  StepSeconds(8.5);
  EXPECT_FALSE(part->activeSelf());
  EXPECT_EQ(CountLog("------------------- DixinAnimation OnComplete"), 1);
  EXPECT_EQ(CountLog("------------------- DixinAnimation 结束"), 1);
  for (auto& label : ctrl->m_DiXinAnimation->m_PointTexts) EXPECT_EQ(label->localScale(), Vector3::one());
  for (auto& image : ctrl->m_DiXinAnimation->m_Images) EXPECT_FLOAT_EQ(image->color().a, 1.0f);
  Press("BanKuaiFenBu_btn");
  Press("DiQiuJieGou_btn");
  StepSeconds(1);
  EXPECT_FALSE(part->activeSelf()) << "not replayed";
  EXPECT_EQ(CountLog("------------------- DixinAnimation OnComplete"), 1);
  // The end step runs each time the view opens, also when the animation is skipped: OnComplete
  // stays at 1 while this count goes from 1 to 2.
  EXPECT_EQ(CountLog("------------------- DixinAnimation 结束"), 2);

  Press("HuoShanDai_btn");
  // Fetches the material anew at each call, so it reads the current alpha.
  auto alpha = [&] { return ctrl->m_HuoShan->materials()[0]->GetColor("_Color").a; };
  // The sample must fall inside the blink. Press has already run 30 frames, so changing that
  // number or this time moves the sample.
  StepSeconds(0.3);
  EXPECT_LT(alpha(), 1.0f) << "blinking";
  StepSeconds(1.2);
  // The blink starts at alpha 0, so half-cycle 1 ends at 1, half-cycle 2 at 0 and, being odd,
  // half-cycle 7 at 1. An even number would leave the belt invisible.
  EXPECT_FLOAT_EQ(alpha(), 1.0f) << "seven half-cycles end visible";
  ctrl->m_HuoShanCoruscateAnimation->Play(nullptr);
  // No frame is stepped after Play, so Play itself has to set the start alpha.
  EXPECT_FLOAT_EQ(alpha(), 0.0f) << "a second play restarts from the start alpha";
}

TEST_F(NatureGeologyOverlayTest, ThePlateFacingTheCameraIsHighlightedAndAMarkerTapShowsItsItem) {
  Transform* earth = ctrl->EarthObj->transform();
  auto* plates = ctrl->m_BanKuai->GetComponent<PlateControllerCorvel>();
  auto textures = [&] {
    return plates->material[0]->GetTexture("_MainTex")->name() + "|" + plates->material[1]->GetTexture("_MainTex")->name();
  };
  // Turns the globe so that a place (lon, lat in degrees) faces the camera, frame after frame
  // until the plate check has seen it (the 3-D view may still move the globe).
  auto turn = [&](float lon, float lat) {
    Vector3 toCamera = (Camera::main()->transform()->position() - earth->position()).normalized();
    // Longitude and latitude as a unit vector in the globe's own space: (0, 0) gives (0, 0, 1),
    // longitude 90 gives (-1, 0, 0) and latitude 90 gives (0, 1, 0).
    Vector3 place(-Mathf::Cos(lat * Mathf::Deg2Rad) * Mathf::Sin(lon * Mathf::Deg2Rad), Mathf::Sin(lat * Mathf::Deg2Rad),
                  Mathf::Cos(lat * Mathf::Deg2Rad) * Mathf::Cos(lon * Mathf::Deg2Rad));
    // The correction is worked out in world space, so it multiplies the present rotation from the
    // left. Swapping the factors would apply it about the globe's own axes and miss the camera.
    earth->SetRotation(Quaternion::FromToRotation(earth->rotation() * place, toCamera) * earth->rotation());
  };
  // The turn sits inside the polled condition, so it is repeated at each check until the plate
  // type changes.
  auto face = [&](float lon, float lat, EnumPlateTypeCorvel plate) {
    EXPECT_TRUE(StepUntil([&] {
      turn(lon, lat);
      return plates->m_EnumPlateType == plate;
    })) << static_cast<int>(plate);
    EXPECT_TRUE(StepUntilIdle());
    StepFrames(3);
  };
  face(60, 55, EnumPlateTypeCorvel::OuYa);
  EXPECT_TRUE(StepUntil([&] { return textures() == "OuYa_9131N|OuYa_S"; })) << textures();
  face(20, 5, EnumPlateTypeCorvel::FeiZhou);
  EXPECT_TRUE(StepUntil([&] { return textures() == "FeiZhou_9131N|FeiZhou_S"; })) << textures();
  face(60, 55, EnumPlateTypeCorvel::OuYa);
  EXPECT_TRUE(StepUntil([&] { return textures() == "OuYa_9131N|OuYa_S"; })) << "back to the first plate loads it again";
  // The same plate frame after frame loads nothing again; a camera at the target finds nothing.
  Texture2D* mark = Texture2D::Create(1, 1);
  mark->SetName("mark");
  // The marker texture replaces the loaded one in the first material; a repeated load would put
  // OuYa_9131N back.
  plates->material[0]->SetMainTexture(mark);
  StepSeconds(0.5);
  EXPECT_EQ(textures(), "mark|OuYa_S");
  auto* check = ctrl->m_BanKuai->GetComponent<BanKuaiCheckCorvel>();
  Transform* target = check->target.get();
  check->target = Camera::main()->transform();
  // This place selected FeiZhou above, so the type staying at OuYa shows that the check found no
  // plate.
  turn(20, 5);
  StepFrames(3);
  EXPECT_EQ(plates->m_EnumPlateType, EnumPlateTypeCorvel::OuYa);
  // Restores the real target for the rest of the test.
  check->target = target;

  // The marker of the Himalayas: its item in the panel; the same tap again changes nothing.
  turn(87, 28);
  StepFrames(3);
  Transform* marker = earth->Find("Earth002/himalaya/Cube");
  // Taken after the turn and the extra frames, because the marker's place on the screen depends on
  // both.
  Vector3 p = Camera::main()->WorldToScreenPoint(marker->position());
  InputInjector::Tap({p.x, p.y});
  StepFrames(3);
  EXPECT_EQ(Shown(), "himalaya");
  // A title no item has: filling the panel again would overwrite it.
  Zimu()->m_Title->SetText("kept");
  InputInjector::Tap({p.x, p.y});
  StepFrames(3);
  EXPECT_EQ(Zimu()->m_Title->text(), "kept");
}

}  // namespace
