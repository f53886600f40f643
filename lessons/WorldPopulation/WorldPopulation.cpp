/*
 * Loads the lesson's pages, shows the page of a tapped year and runs a timeline of curve-driven
 * image and visibility changes. The loader publishes itself in a static handle at Awake and fills
 * a map once its document has arrived; the screen looks pages up there by key, so a tap before
 * that finds nothing. Narration and picture loads end in callbacks, and a counter for each kind
 * tells a callback whether a newer request has overtaken it. The timeline is independent of both:
 * it saves starting values at Awake, writes new ones each frame and can put the saved ones back.
 */
#include "lessons/WorldPopulation/WorldPopulation.h"

#include "engine/content/TextAsset.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"

namespace globe::worldpopulation {

// --- data -----------------------------------------------------------------------------------------

engine::Ref<WorldPopulationData> WorldPopulationData::getInstance;

// With several loaders in a scene the last one to wake is the one the screen reads.
void WorldPopulationData::Awake() { getInstance = engine::Ref<WorldPopulationData>(this); }

void WorldPopulationData::Start() {
  engine::Ref<WorldPopulationData> self(this);
  StartCoroutine(Util::LoadFileFromAddress<engine::TextAsset>(kDataAddress, [self](engine::TextAsset* asset) {
    if (self) self->SetData(asset->text());
  }));
}

void WorldPopulationData::SetData(const std::string& text) {
  engine::Log::Info(text);
  try {
    pageMakerSet = Util::ReadFromXML<PageMakerSet>(text);
  } catch (const std::exception& e) {
    // A broken document leaves the lesson without pages rather than without a frame.
    engine::Log::Warning(std::string(kDataAddress) + ": " + e.what());
    pageMakerSet.reset();
    return;
  }
  if (!pageMakerSet) return;
  // The pages are copied, so the map does not depend on pageMakerSet afterwards. It is reached
  // only after a successful parse.
  for (const PageMaker& page : pageMakerSet->Entries()) infoDic[page.AssetName] = page;
}

void WorldPopulationData::Reflect(engine::TypeBuilder<WorldPopulationData>&) {}

// --- screen ---------------------------------------------------------------------------------------

void WorldPopulationUIEvent::Start() {
  engine::Ref<WorldPopulationUIEvent> self(this);
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>(std::string(kVoiceGroup) + "click.mp3",
                                                              [self](engine::AudioClip* clip) {
                                                                if (self) self->Bind(clip);
                                                              }));
}

void WorldPopulationUIEvent::Bind(engine::AudioClip* click) {
  clickAudio = engine::Ref<engine::AudioClip>(click);
  engine::Ref<WorldPopulationUIEvent> self(this);
  // One handler serves all year images: it passes on the object the pointer hit, and OnImageClick
  // derives the year from that object, so the order of the list does not matter. Unset entries are
  // skipped.
  for (const engine::Ref<engine::ui::Image>& year : images) {
    if (!year) continue;
    Util::SetEventTriggerAction(
        year->gameObject(),
        [self](engine::ui::PointerEventData* e) {
          if (self && e) self->OnImageClick(e->pointerCurrentRaycast.gameObject.get());
        },
        click);
  }
  // The three plain buttons differ only in the method they call. The inner handler copies self and
  // action because it runs long after this function, and its captured locals, are gone.
  auto bind = [&](const engine::Ref<engine::ui::Image>& image, void (WorldPopulationUIEvent::*action)()) {
    if (!image) return;
    Util::SetEventTriggerAction(
        image->gameObject(),
        [self, action](engine::ui::PointerEventData*) {
          if (self) (self.get()->*action)();
        },
        click);
  };
  bind(img_Quit, &WorldPopulationUIEvent::Quit);
  bind(img_playAudio, &WorldPopulationUIEvent::PlayAudio);
  bind(image_home, &WorldPopulationUIEvent::Home);
}

// Returns null while no loader exists, while the document is still loading and for a year without
// a page. The pointer leads into infoDic; a std::map keeps it valid when other pages are added,
// but not when this one is erased.
const WorldPopulationData::PageMaker* WorldPopulationUIEvent::Page(const std::string& key) const {
  WorldPopulationData* data = WorldPopulationData::getInstance.get();
  if (!data) return nullptr;
  auto it = data->infoDic.find(key);
  return it == data->infoDic.end() ? nullptr : &it->second;
}

void WorldPopulationUIEvent::LoadNarration(const std::string& voiceName) {
  // Each request takes the next number and its callback plays only if that number is still
  // current. Tap one year (ticket 1), then another (ticket 2): if the first clip arrives last, 1
  // != 2 and it is dropped, whatever order the loads finish in.
  const int ticket = ++narrationTicket_;
  engine::Ref<WorldPopulationUIEvent> self(this);
  StartCoroutine(Util::LoadFileFromAddress<engine::AudioClip>(
      std::string(kVoiceGroup) + voiceName + ".ogg", [self, ticket](engine::AudioClip* clip) {
        if (!self || ticket != self->narrationTicket_ || !self->audioSource) return;
        self->audioSource->SetClip(clip);
        self->audioSource->Play();
      }));
}

void WorldPopulationUIEvent::OnImageClick(engine::GameObject* clicked) {
  if (!clicked || !clicked->transform()->parent()) return;
  // The year comes from the scene hierarchy: a parent named "1950" gives the key "renkou_1950" and
  // the title "1950年", so renaming that parent changes which page and picture are looked up.
  const std::string year = clicked->transform()->parent()->gameObject()->name();
  const std::string key = "renkou_" + year;
  // Remembered before the lookup, so a later replay refers to this tap even if it found no page.
  current_key = key;
  const WorldPopulationData::PageMaker* page = Page(key);
  if (!page) return;
  if (text_Info) text_Info->SetText(page->Describe);
  if (text_autoSize) text_autoSize->SetText(page->Describe);
  if (text_Title) text_Title->SetText(year + "年");
  // The previous narration is silenced now, not when the new clip arrives; otherwise the old voice
  // would go on under the new texts while loading.
  if (audioSource) {
    audioSource->Stop();
    audioSource->SetClip(nullptr);
  }
  LoadNarration(page->VoiceName);
  // Pictures have their own counter because a replay raises only the narration one. With a shared
  // counter, a replay during loading would discard the picture, and the window would not open.
  const int ticket = ++pictureTicket_;
  engine::Ref<WorldPopulationUIEvent> self(this);
  StartCoroutine(Util::LoadFileFromAddress<engine::Texture2D>(
      std::string(kPictureGroup) + key + ".png", [self, ticket](engine::Texture2D* texture) {
        if (!self || ticket != self->pictureTicket_) return;
        // The sprite covers the whole texture: 800 by 600 pixels give the rectangle (0, 0, 800,
        // 600).
        if (self->image_content)
          self->image_content->SetSprite(engine::Sprite::Create(
              texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
              engine::Vector2(0, 1)));
        // Opening comes after the sprite is set, so the window does not appear with the previous
        // year's picture.
        if (self->info_Root) self->info_Root->SetActive(true);
      }));
}

void WorldPopulationUIEvent::Quit() {
  // Raising both counters makes loads still under way stale; without this a late picture would
  // reopen the window and a late clip would start to speak. current_key is kept, so PlayAudio can
  // still find the last page.
  ++narrationTicket_;
  ++pictureTicket_;
  if (info_Root) info_Root->SetActive(false);
  if (audioSource) {
    audioSource->Stop();
    audioSource->SetClip(nullptr);
  }
}

void WorldPopulationUIEvent::PlayAudio() {
  if (const WorldPopulationData::PageMaker* page = Page(current_key)) LoadNarration(page->VoiceName);
}

void WorldPopulationUIEvent::Home() { engine::SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); }

void WorldPopulationUIEvent::Reflect(engine::TypeBuilder<WorldPopulationUIEvent>& t) {
  t.Field("info_Root", &WorldPopulationUIEvent::info_Root)
      .Field("text_Title", &WorldPopulationUIEvent::text_Title)
      .Field("text_Info", &WorldPopulationUIEvent::text_Info)
      .Field("text_autoSize", &WorldPopulationUIEvent::text_autoSize)
      .Field("img_Quit", &WorldPopulationUIEvent::img_Quit)
      .Field("img_playAudio", &WorldPopulationUIEvent::img_playAudio)
      .Field("image_content", &WorldPopulationUIEvent::image_content)
      .Field("image_home", &WorldPopulationUIEvent::image_home)
      .Field("audioSource", &WorldPopulationUIEvent::audioSource)
      .Field("images", &WorldPopulationUIEvent::images);
}

// --- timeline -------------------------------------------------------------------------------------

template <typename T, typename T1>
TimeUIController::backUpData<T, T1>::backUpData(engine::Ref<T> target, DoType type, T1 saved)
    : go(std::move(target)), doType(type), value(saved) {
  // The action captures copies instead of this, so it does not depend on the record's address, and
  // changing the value member later does not alter what is restored. The constructor body is
  // visible only in this source file, so new type pairs have to be instantiated here.
  engine::Ref<T> ref = go;
  const T1 v = value;
  const DoType kind = doType;
  resetAction = [ref, v, kind] {
    T* thing = ref.get();
    if (!thing) return;
    // The choice is made at compile time because a scene object and an image offer different
    // setters; each instantiation compiles only the branch that fits its type.
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      if (kind == DoType::Actice) thing->SetActive(static_cast<bool>(v));
    } else {
      if (kind == DoType::Alpha_Image) {
        engine::Color c = thing->color();
        c.a = static_cast<float>(v);
        thing->SetColor(c);
      } else if (kind == DoType::SpriteFilled_Image) {
        thing->SetFillAmount(static_cast<float>(v));
      }
    }
  };
}

void TimeUIController::TimeObject::Reflect(engine::StructBuilder<TimeObject>& s) {
  s.Field("go", &TimeObject::go)
      .Field("speed", &TimeObject::speed)
      .Field("deltaTime", &TimeObject::deltaTime)
      .Field("ac", &TimeObject::ac)
      .Field("doType", &TimeObject::doType)
      .Field("childTimeObjects", &TimeObject::childTimeObjects);
}

// Saving has to come before the first RunTimeObject call, or the records would hold animated
// values instead of the starting ones.
void TimeUIController::Awake() { SaveState(timeObjects); }

void TimeUIController::Start() {
  curentTime = 0;
  ResetState(timeObjects);
  isPlaying = true;
}

void TimeUIController::Update() {
  if (!isPlaying) return;
  curentTime += engine::Time::deltaTime();
  bool all = true;
  // The call stands left of && on purpose: with the operands swapped, one unfinished entry would
  // short-circuit the rest of the list and those entries would stand still.
  for (TimeObject& entry : timeObjects) all = RunTimeObject(curentTime, entry) && all;
  // The objects keep their last written values at the end; only the clock goes back to zero, ready
  // for the next Play.
  if (all) {
    curentTime = 0;
    isPlaying = false;
  }
}

// Applies one entry and its children at the given time and tells whether the whole subtree has
// finished. With deltaTime 1, speed 2 and a curve that returns its input, time 1.25 gives local
// 0.25, v 0.5 and child time 0.5; at time 1.5, v is 1 and the entry itself is finished.
bool TimeUIController::RunTimeObject(float time, TimeObject& entry) {
  const float local = time - entry.deltaTime;
  // Before its delay has passed an entry writes nothing, its children do not run, and it holds the
  // timeline open.
  if (local < 0) return false;
  const float v = entry.ac.Evaluate(local) * entry.speed;
  bool finished = true;
  // Values above 1 are not written and count as finished. An entry whose curve times speed stays
  // below 1 keeps the timeline running until it is paused.
  if (v <= 1) {
    if (engine::GameObject* go = entry.go.get()) {
      engine::ui::Image* image = go->GetComponent<engine::ui::Image>();
      switch (entry.doType) {
        case DoType::Actice: go->SetActive(v > 0); break;
        case DoType::Alpha_Image:
          if (image) {
            engine::Color c = image->color();
            c.a = v;
            image->SetColor(c);
          }
          break;
        case DoType::SpriteFilled_Image:
          if (image) image->SetFillAmount(v);
          break;
        case DoType::None: break;
      }
    }
    finished = v >= 1;
  }
  // Children run on the parent's local time scaled by its speed, so a child's delay counts from
  // the parent's start. They are run even when the parent has finished, and one unfinished child
  // keeps the parent unfinished.
  const float childTime = local * entry.speed;
  for (TimeObject& child : entry.childTimeObjects) finished = RunTimeObject(childTime, child) && finished;
  return finished;
}

void TimeUIController::SaveState(std::vector<TimeObject>& list) {
  for (TimeObject& entry : list) {
    if (engine::GameObject* go = entry.go.get()) {
      engine::ui::Image* image = go->GetComponent<engine::ui::Image>();
      // There is one record per scene object: if several entries drive the same object, the last
      // one visited decides which property is restored. Entries without an object, or without the
      // image their kind needs, add no record, but their children are still visited.
      const int key = go->GetInstanceID();
      switch (entry.doType) {
        case DoType::Actice:
          backUpDataDic[key] = std::make_unique<backUpData<engine::GameObject, bool>>(engine::Ref<engine::GameObject>(go),
                                                                                      entry.doType, go->activeSelf());
          break;
        case DoType::Alpha_Image:
          if (image)
            backUpDataDic[key] = std::make_unique<backUpData<engine::ui::Image, float>>(
                engine::Ref<engine::ui::Image>(image), entry.doType, image->color().a);
          break;
        case DoType::SpriteFilled_Image:
          if (image)
            backUpDataDic[key] = std::make_unique<backUpData<engine::ui::Image, float>>(
                engine::Ref<engine::ui::Image>(image), entry.doType, image->fillAmount());
          break;
        case DoType::None: break;
      }
    }
    SaveState(entry.childTimeObjects);
  }
}

// Leaves the clock alone, so after Pause the timeline goes on from the paused time; ReStart is the
// variant that begins at zero.
void TimeUIController::Play() {
  ResetState(timeObjects);
  isPlaying = true;
}

void TimeUIController::Pause() { isPlaying = false; }

void TimeUIController::ReStart() {
  curentTime = 0;
  ResetState(timeObjects);
  isPlaying = true;
}

// Stops and rewinds the clock without touching the objects; their saved values return with the
// next Play or ReStart.
void TimeUIController::ResetPause() {
  curentTime = 0;
  isPlaying = false;
}

void TimeUIController::ResetState(std::vector<TimeObject>& list) {
  for (TimeObject& entry : list) {
    if (engine::GameObject* go = entry.go.get()) {
      auto it = backUpDataDic.find(go->GetInstanceID());
      if (it != backUpDataDic.end()) it->second->Reset();
    }
    ResetState(entry.childTimeObjects);
  }
}

void TimeUIController::Reflect(engine::TypeBuilder<TimeUIController>& t) {
  t.Field("isPlaying", &TimeUIController::isPlaying)
      .Field("isReset", &TimeUIController::isReset)
      .Field("curentTime", &TimeUIController::curentTime)
      .Field("timeObjects", &TimeUIController::timeObjects)
      .Method("Play", &TimeUIController::Play)
      .Method("Pause", &TimeUIController::Pause)
      .Method("ReStart", &TimeUIController::ReStart)
      .Method("ResetPause", &TimeUIController::ResetPause);
}

}  // namespace globe::worldpopulation
