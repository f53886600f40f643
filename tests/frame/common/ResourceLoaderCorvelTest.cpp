// Built-in resources by path, and textures, sprites and clips fetched from a loopback server and
// from the application's read-only data folder.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "frame/common/ResourceLoaderCorvel.h"
#include "frame/common/WebRequesetHelperCorvel.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::ResourceLoaderCorvel;

namespace {

// Runs each way of loading an asset and compares the outcome as one short string. Fetch starts a
// load task as a coroutine on a lazily made caller object and steps until it ends; the callbacks
// from OnSuccess and OnError write outcome and last, which Fetch then hands back. Those two fields
// are shared, so fetches run one after another. The same PNG and WAV bytes serve as built-in
// resources, server replies and files on disk.
class ResourceLoaderCorvelTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // Width and height differ so that a swap of the two would be noticed.
    Texture2D* tex = Texture2D::Create(4, 2);
    tex->Fill(Color32(255, 0, 0, 255));
    png = tex->EncodeToPNG();
    wav = servicetest::Wav(0.5);
    AddResource("Flags/cn.png", png);
    AddResource("Config/Note.txt", "note");
  }
  MonoBehaviour* Caller() {
    // Made on first use, and made again if the object has been destroyed, because the Ref is then
    // false.
    if (!caller_) caller_ = GameObject::Create("Gallery")->AddComponent<MonoBehaviour>();
    return caller_.get();
  }
  // Runs a Load<T> task to its end; "ok:<type>" or "error:<text>".
  std::string Fetch(engine::Task task, Object** asset = nullptr) {
    // Cleared first, so that a task which calls neither callback returns an empty string and not
    // the outcome of the fetch before it.
    outcome.clear();
    last = nullptr;
    auto handle = Caller()->StartCoroutine(std::move(task));
    EXPECT_TRUE(StepUntil([&] { return !handle.running(); }));
    if (asset) *asset = last;
    return outcome;
  }
  template <typename T>
  std::function<void(T*)> OnSuccess() {
    // Writes through this, which holds because Fetch waits for the task to end while the fixture
    // is alive.
    return [this](T* a) { outcome = "ok:" + a->TypeName(), last = a; };
  }
  ResourceLoaderCorvel::ErrorCallback OnError() {
    return [this](const std::string& e) { outcome = "error:" + e; };
  }

  std::string png, wav, outcome;
  Object* last = nullptr;
  Ref<MonoBehaviour> caller_;
};

TEST_F(ResourceLoaderCorvelTest, BuiltInResourcesByPathAndKind) {
  EXPECT_NE(ResourceLoaderCorvel::LoadFromResources<Sprite>("Flags/cn"), nullptr);
  EXPECT_EQ(ResourceLoaderCorvel::LoadFromResources<Sprite>("Flags/xx"), nullptr);
  EXPECT_EQ(ResourceLoaderCorvel::LoadFromResources<AudioClip>("Flags/cn"), nullptr) << "another kind";
  EXPECT_EQ(CountLogOfType(LogType::Error) + CountLogOfType(LogType::Warning), 0) << "nothing is logged";

  int found = 0;
  // A right answer adds 1 and a call for the missing note would add 10, so a total of exactly 1
  // proves both lines.
  ResourceLoaderCorvel::LoadFromResources<TextAsset>("Config/Note", [&](TextAsset* t) { found += t->text() == "note"; });
  ResourceLoaderCorvel::LoadFromResources<TextAsset>("Config/None", [&](TextAsset*) { found += 10; });
  EXPECT_EQ(found, 1);

  int later = 0;
  const int64_t asked = Time::frameCount();
  int64_t at = -1;
  // Counts in the same way: the texture adds 1 if it is 4 wide, while the request for a clip at an
  // image's path would add 10.
  Caller()->StartCoroutine(ResourceLoaderCorvel::LoadFromResourcesAsync<Texture2D>("Flags/cn", [&](Texture2D* t) {
    later += t->width() == 4;
    at = Time::frameCount();
  }));
  Caller()->StartCoroutine(ResourceLoaderCorvel::LoadFromResourcesAsync<AudioClip>("Flags/cn", [&](AudioClip*) { later += 10; }));
  // Starting the coroutines must not deliver anything yet; the callback comes in a later frame
  // than the request.
  EXPECT_EQ(later, 0);
  StepFrames(3);
  EXPECT_EQ(later, 1);
  EXPECT_GT(at, asked);
}

TEST_F(ResourceLoaderCorvelTest, UrlLoadsDecodeByKindOrReportTheError) {
  nettest::LoopbackServer server;
  server.server().Get("/flag.png", [&](const httplib::Request&, httplib::Response& r) { r.set_content(png, "image/png"); });
  server.server().Get("/voice.wav", [&](const httplib::Request&, httplib::Response& r) { r.set_content(wav, "audio/wav"); });
  const std::string flag = server.Url("/flag.png"), voice = server.Url("/voice.wav"), missing = server.Url("/missing");

  Object* asset = nullptr;
  EXPECT_EQ(Fetch(ResourceLoaderCorvel::Load<Texture2D>(flag, OnSuccess<Texture2D>(), OnError()), &asset), "ok:Texture2D");
  EXPECT_EQ(static_cast<Texture2D*>(asset)->height(), 2);

  EXPECT_EQ(Fetch(ResourceLoaderCorvel::Load<Sprite>(flag, OnSuccess<Sprite>(), OnError()), &asset), "ok:Sprite");
  auto* sprite = static_cast<Sprite*>(asset);
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 4, 2));
  // The pivot is in pixels of the 4 by 2 rectangle, so its centre is (2, 1) and not (0.5, 0.5).
  EXPECT_EQ(sprite->pivot(), Vector2(2, 1)) << "pivot at the centre";

  EXPECT_EQ(Fetch(ResourceLoaderCorvel::Load<AudioClip>(voice, OnSuccess<AudioClip>(), OnError()), &asset), "ok:AudioClip");
  EXPECT_FLOAT_EQ(static_cast<AudioClip*>(asset)->length(), 0.5f);

  struct Failure {
    std::string outcome;
    std::string expected;
  };
  // The braces run the three fetches in order, and each result is copied out before the next one
  // resets outcome. They fail at different points: a kind that is not supported although the
  // address exists, an HTTP error status, and a body that arrives but is no image.
  const Failure failures[] = {
      {Fetch(ResourceLoaderCorvel::Load<TextAsset>(flag, OnSuccess<TextAsset>(), OnError())),
       "error:Only Texture, Texture2D, Sprite and MovieTexture are support"},
      {Fetch(ResourceLoaderCorvel::Load<Texture2D>(missing, OnSuccess<Texture2D>(), OnError())),
       "error:HTTP/1.1 404 Not Found"},
      {Fetch(ResourceLoaderCorvel::Load<Texture2D>(voice, OnSuccess<Texture2D>(), OnError())),
       "error:The body of " + voice + " is not a PNG or JPEG image"},
  };
  for (const Failure& f : failures) EXPECT_EQ(f.outcome, f.expected);

  // Without callbacks nothing is called and nothing breaks.
  Fetch(ResourceLoaderCorvel::Load<Texture2D>(missing, nullptr, nullptr));
}

TEST_F(ResourceLoaderCorvelTest, AServerThatNeverAnswersIsGivenUpAfterTheTimeLimit) {
  nettest::LoopbackServer server;
  server.server().Get("/stalled.png", [&](const httplib::Request&, httplib::Response& r) {
    // Holds the reply back on the server's side, so the time limit is the only thing that can end
    // the request.
    server.gate.Wait();
    r.set_content(png, "image/png");
  });
  // A static setting in milliseconds, so it has to be in place before the request starts.
  globe::WebRequesetHelperCorvel::requestTimeoutMilliseconds = 200;
  EXPECT_EQ(Fetch(ResourceLoaderCorvel::Load<Texture2D>(server.Url("/stalled.png"), OnSuccess<Texture2D>(), OnError())),
            "error:Request timeout");
  // Lets the waiting handler return before the server goes out of scope.
  server.gate.Open();
}

TEST_F(ResourceLoaderCorvelTest, StreamingAssetsAreReadFromTheReadOnlyDataFolder) {
  const std::string shipped = dataDir() + "/shipped";
  servicetest::WriteFile(shipped + "/flags/cn.png", png);
  Application::SetStreamingAssetsPath(shipped);
  EXPECT_EQ(ResourceLoaderCorvel::StreamingAssetsUrl("flags/cn.png"), "file://" + shipped + "/flags/cn.png");
  EXPECT_EQ(Fetch(ResourceLoaderCorvel::LoadFromStreamingAssetsAsync<Texture2D>("flags/cn.png", OnSuccess<Texture2D>(), OnError())),
            "ok:Texture2D");
  EXPECT_EQ(Fetch(ResourceLoaderCorvel::LoadFromStreamingAssetsAsync<Texture2D>("flags/xx.png", OnSuccess<Texture2D>(), OnError())),
            "error:Couldn't open file " + shipped + "/flags/xx.png");
}

}  // namespace
