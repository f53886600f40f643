// The world population lesson (scene "WorldPopulation"): a row of year images over a population
// chart. A tap on a year opens its page (the year and "年" as title, the description, a picture,
// a narration); the close button shuts page and narration, the replay button narrates the last
// page again, the home button loads the lesson catalogue at once. Three scene components:
//
//   WorldPopulationData     loads "worldpopulation_data/ConfigPageMakerSet.xml" (root PageMakerSet,
//                           PageMakers, repeated PageMaker) when it starts and files the pages by
//                           AssetName ("renkou_" + the year), a later page replacing an earlier one.
//                           A document that does not parse leaves no page and logs one warning.
//   WorldPopulationUIEvent  binds its buttons once the click "worldpopulation_voice/click.mp3" has
//                           arrived (each plays it on its own source); a year image's key is
//                           "renkou_" + the name of the hit object's parent. Texts change at the
//                           tap; the narration "worldpopulation_voice/<VoiceName>.ogg" and the picture
//                           "worldpopulation_ui/<key>.png" load on their own, and the window opens
//                           when the picture arrives. A narration or picture that arrives after a
//                           later tap, a close or (narration) a replay belongs to a page no longer
//                           shown and is dropped, so quick taps never pair one year's texts with
//                           another's picture or voice.
//   TimeUIController        the lesson's own timeline: one clock for the whole timeline, curve value
//                           × speed applied by kind (fill, alpha, visibility), children on their
//                           parent's time after its delay; plays by itself from the start and stops
//                           when every entry has finished. Not the lesson toolkit's shared player.
//
// Registered under these names. Main loop only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lessons/base/PageFile.h"

namespace globe::worldpopulation {

class WorldPopulationData : public engine::MonoBehaviour {
 public:
  static constexpr const char* kDataAddress = "worldpopulation_data/ConfigPageMakerSet.xml";

  // The page file's records (lessons/base/PageFile.h), shared with the page-list lessons.
  using PageMaker = globe::PageMaker;
  using PageMakers = globe::PageMakers;
  using PageMakerSet = globe::PageMakerSet;

  static engine::Ref<WorldPopulationData> getInstance;
  std::optional<PageMakerSet> pageMakerSet;
  std::map<std::string, PageMaker> infoDic;

  void Awake() override;
  void Start() override;
  // Parses a loaded document and files its pages (a malformed one: no page, one warning).
  void SetData(const std::string& text);

  static void Reflect(engine::TypeBuilder<WorldPopulationData>& t);
};

class WorldPopulationUIEvent : public engine::MonoBehaviour {
 public:
  static constexpr const char* kVoiceGroup = "worldpopulation_voice/";
  static constexpr const char* kPictureGroup = "worldpopulation_ui/";

  engine::Ref<engine::GameObject> info_Root;
  engine::Ref<engine::ui::Text> text_Title;
  engine::Ref<engine::ui::Text> text_Info;
  engine::Ref<engine::ui::Text> text_autoSize;
  engine::Ref<engine::ui::Image> img_Quit;
  engine::Ref<engine::ui::Image> img_playAudio;
  engine::Ref<engine::ui::Image> image_content;
  engine::Ref<engine::ui::Image> image_home;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<engine::Ref<engine::ui::Image>> images;
  std::string current_key;
  engine::Ref<engine::AudioClip> clickAudio;

  void Start() override;
  // The click clip has arrived: every button is bound with it.
  void Bind(engine::AudioClip* click);
  // A year image was clicked; clicked is the hit object (its parent is named after the year).
  void OnImageClick(engine::GameObject* clicked);
  void Quit();
  void PlayAudio();
  void Home();

  static void Reflect(engine::TypeBuilder<WorldPopulationUIEvent>& t);

 private:
  const WorldPopulationData::PageMaker* Page(const std::string& key) const;
  void LoadNarration(const std::string& voiceName);
  int narrationTicket_ = 0;  // raised by every tap, close and replay
  int pictureTicket_ = 0;    // raised by every tap and close
};

class TimeUIController : public engine::MonoBehaviour {
 public:
  enum class DoType { None = 0, SpriteFilled_Image = 1, Alpha_Image = 2, Actice = 3 };

  struct TimeObject {
    engine::Ref<engine::GameObject> go;
    float speed = 1;
    float deltaTime = 0;  // start delay, seconds
    engine::AnimationCurve ac;
    DoType doType = DoType::None;
    std::vector<TimeObject> childTimeObjects;
    static void Reflect(engine::StructBuilder<TimeObject>& s);
  };

  class IBackUpData {
   public:
    virtual ~IBackUpData() = default;
    virtual DoType GetDoType() const = 0;
    virtual const std::function<void()>& GetResetAction() const = 0;
    virtual void Reset() = 0;
  };

  // A saved value of one animated thing; resetting writes it back.
  template <typename T, typename T1>
  class backUpData final : public IBackUpData {
   public:
    backUpData(engine::Ref<T> go, DoType doType, T1 value);
    DoType GetDoType() const override { return doType; }
    const std::function<void()>& GetResetAction() const override { return resetAction; }
    void ResetState() { Reset(); }
    void Reset() override {
      if (resetAction) resetAction();
    }

    engine::Ref<T> go;
    DoType doType;
    std::function<void()> resetAction;
    T1 value;
  };

  bool isPlaying = true;
  bool isReset = false;
  float curentTime = 0;
  std::vector<TimeObject> timeObjects;
  // The initial values, by the animated scene object's instance id.
  std::map<int, std::unique_ptr<IBackUpData>> backUpDataDic;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SaveState(std::vector<TimeObject>& list);
  void Play();
  void Pause();
  void ReStart();
  void ResetPause();
  void ResetState(std::vector<TimeObject>& list);

  static void Reflect(engine::TypeBuilder<TimeUIController>& t);

 private:
  bool RunTimeObject(float time, TimeObject& entry);
};

}  // namespace globe::worldpopulation

ENGINE_ENUM_NAMES(globe::worldpopulation::TimeUIController::DoType,
                  {globe::worldpopulation::TimeUIController::DoType::None, "None"},
                  {globe::worldpopulation::TimeUIController::DoType::SpriteFilled_Image, "SpriteFilled_Image"},
                  {globe::worldpopulation::TimeUIController::DoType::Alpha_Image, "Alpha_Image"},
                  {globe::worldpopulation::TimeUIController::DoType::Actice, "Actice"})
