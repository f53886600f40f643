/*
 * Plays sprite flip-books and captures numbered screen frames, two jobs that share no state. For a
 * flip-book, Start requests a template and the load callback copies its sprite list and then sets
 * m_IsUpdate. Until that flag is set Update does nothing; afterwards it collects frame time and
 * calls next for each flip. For captures, Start creates one texture at screen size, and Update
 * starts a Capture coroutine that reads the finished frame into it.
 */
#include "overlays/Weather/WeatherAidsCorvel.h"

#include <filesystem>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

namespace {
constexpr const char* kSpriteListGroup = "WeatherModels/LoadModels/spt/";
}

void SpriteListCorvel::Reflect(engine::TypeBuilder<SpriteListCorvel>& t) {
  t.Field("m_AllSprites", &SpriteListCorvel::m_AllSprites);
}

void LoadPicCorvel::Reflect(engine::TypeBuilder<LoadPicCorvel>& t) {
  t.Field("PathPic", &LoadPicCorvel::PathPic)
      .Field("startFrame", &LoadPicCorvel::startFrame)
      .Field("playSpeed", &LoadPicCorvel::playSpeed);
}

void LoadPicCorvel::Start() {
  n = startFrame;
  img = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  engine::Ref<LoadPicCorvel> self(this);
  // PathPic loses its slashes before the lookup, so "/Rain/" asks for "Rain". The component may be
  // destroyed while the template loads, so the callback tests self first. A failed load leaves
  // m_IsUpdate false and the renderer keeps its sprite.
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      kSpriteListGroup, engine::Replace(PathPic, "/", ""), [self](engine::Prefab* templ) {
        if (!self || !templ) return;
        // The list is template data: read it off a copy that never becomes active.
        engine::GameObject* copy = engine::Instantiate(templ);
        copy->SetActive(false);
        if (auto* list = copy->GetComponent<SpriteListCorvel>()) self->allS = list->m_AllSprites;
        engine::Object::DestroyImmediate(copy);
        // Set even when the template carries no SpriteListCorvel. allS is then empty, and next
        // merely resets n.
        self->m_IsUpdate = true;
      }));
}

// Flips at most once a frame and drops the surplus time. With playSpeed 0.1 and frames of 0.04 s,
// the flip comes on the third frame, at 0.12 s, and counting restarts from 0.
void LoadPicCorvel::Update() {
  if (!m_IsUpdate) return;
  myTime += engine::Time::deltaTime();
  if (myTime > playSpeed) {
    next();
    myTime = 0;
  }
}

void LoadPicCorvel::next() {
  const int count = static_cast<int>(allS.size());
  // With 4 sprites, n = 0, 1 and 2 each set a sprite; n = 3 fails the test, sets none and wraps to
  // 0. A list of one or none never sets a sprite, and a startFrame out of range costs one flip
  // before play begins at 0.
  if (n >= 0 && n < count - 1) {
    if (engine::SpriteRenderer* r = img.get()) r->SetSprite(allS[static_cast<size_t>(n)].get());
    n += 1;
  } else {
    n = 0;
  }
}

void FrameAnimationCorvel::Reflect(engine::TypeBuilder<FrameAnimationCorvel>& t) {
  t.Field("rate", &FrameAnimationCorvel::rate).Field("outputFolder", &FrameAnimationCorvel::outputFolder);
}

void FrameAnimationCorvel::Start() {
  engine::Log::Info(engine::Application::streamingAssetsPath());
  w = engine::Screen::width();
  h = engine::Screen::height();
  // The size is fixed here, and Capture reads the same w by h area even if the screen changes
  // later.
  image = engine::Ref<engine::Texture2D>(engine::Texture2D::Create(w, h, engine::TextureFormat::RGB24, false, "frame"));
}

void FrameAnimationCorvel::Update() {
  if (!engine::Input::GetMouseButton(0) || engine::Time::time() <= nextTime) return;
  nextTime = engine::Time::time() + rate;
  // Raised before use, so the first file is "1.png". Capture gets the number by value, and later
  // captures cannot change it.
  i += 1;
  StartCoroutine(Capture(i));
}

engine::Task FrameAnimationCorvel::Capture(int number) {
  // Waits until the frame is drawn, so ReadPixels sees a complete picture.
  co_await engine::WaitForEndOfFrame{};
  engine::Texture2D* tex = image.get();
  if (!tex) co_return;
  tex->ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
  tex->Apply();
  std::filesystem::path folder(outputFolder);
  if (folder.is_relative()) folder = std::filesystem::path(engine::Application::persistentDataPath()) / folder;
  // With an error code passed in, a folder that cannot be made does not throw; the failed write
  // below reports it.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string file = (folder / (std::to_string(number) + ".png")).string();
  if (auto saved = engine::WriteFileAtomically(file, tex->EncodeToPNG()); !saved)
    engine::Log::Warning(engine::Format("Frame {0} not written: {1}", number, saved.Error()));
}

}  // namespace globe
