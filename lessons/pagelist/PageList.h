// The page-list lessons: one scene with a vertical scroll list of cards (picture, title, text and a
// voice button that sounds a click and then the card's narration), made from the entries of the
// lesson's page file (lessons/base/PageFile.h) whose ID is the lesson's chapter filter. Each module
// is the same three scene components and one record, registered under the module's own names and
// differing only in its row of the module table below:
//
//   PageListControl  the list controller: keeps 6 ready copies of the card template, makes the
//                    loader, the narration source "AudioSource" and the click source
//                    "ButtonClickSource", binds the home button (the lesson catalogue at once,
//                    no fade), and builds the list in one go when the loader is done: in entry
//                    order, each card after the ones already placed, a group header before the
//                    first card of each group where the module has headers.
//   PageListData     the loader: the page file, then per matching entry its picture (a sprite of
//                    the whole texture) and its narration, one after the other, then the click.
//   PageListItem     a card: shows its picture and texts, fits its height to the picture where
//                    the module fits cards, and on a voice press hands its clip to the narration
//                    source (which waits for the click's length) and sounds the click, with a
//                    scale pulse of the button.
//
// Missing pieces never stop the list: an entry whose picture or narration does not load still
// gets its card (a card without a picture keeps the template's height), a page file that does not
// parse is an empty list (one warning), and without a click clip the narration starts at once.
// A page file that does not load at all leaves the list empty and the click unloaded.
//
// Main loop only. Loads run one after another; until the list is built the home button works.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lessons/base/PageFile.h"

namespace globe::pagelist {

enum class PageListModule : uint8_t { CognitiveChange, CommonCelestialBodies };
inline constexpr size_t kPageListModuleCount = 2;

// What differs between the modules.
struct PageListRow {
  PageListModule module;
  // The names the scenes give the module's components.
  const char* controlType;
  const char* dataType;
  const char* itemType;
  const char* pageFile;
  // The chapter filter; none: the controller's scene-set confogID.
  const char* fixedFilter;
  const char* pictureFolder;  // + AssetName + ".png"
  const char* voiceFolder;    // + VoiceName + ".ogg"
  const char* clickClip;
  bool groupHeaders;  // a header per distinct FirstTitle (the controller's cognitiveTypeTitle)
  bool cardFit;       // cards take their picture's height (AdaptToSize)
};

inline constexpr PageListRow kPageListRows[kPageListModuleCount] = {
    {PageListModule::CognitiveChange, "CognitiveChangeControl", "CognitiveChangeData", "CognitiveChangeItem",
     "cognitivechange_data/ConfigPageMakerSet.xml", "1_1", "cognitivechange_ui/", "cognitivechange_voice/",
     "cognitivechange_voice/click.mp3", true, false},
    {PageListModule::CommonCelestialBodies, "CommonCelestialBodies.CelestialBodiesControl",
     "CommonCelestialBodies.CelestialBodiesData", "CommonCelestialBodies.CelestialBodiesItem",
     "commoncelestialbodies_data/data.xml", nullptr, "commoncelestialbodies_ui/", "commoncelestialbodies_voice/",
     "commoncelestialbodies_voice/click.mp3", false, true},
};

constexpr const PageListRow& RowOf(PageListModule m) { return kPageListRows[static_cast<size_t>(m)]; }

// One card's content ("CognitiveChangeIntroduction", "Introduction" of CommonCelestialBodies).
struct PageIntroduction {
  std::string firstTitle, secondTitle, description;
  engine::Ref<engine::AudioClip> clip;  // none when the narration did not load
  engine::Ref<engine::Sprite> icon;     // none when the picture did not load
};

class PageListControl;

class PageListItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Button> audioButton;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> description;
  engine::Ref<engine::AudioClip> audioClip;
  std::function<void()> playButtonClick;
  std::function<void(engine::AudioClip*)> playDescription;

  void OnInitData(const std::string& titleName, const std::string& descriptionText, engine::Sprite* sprite,
                  engine::AudioClip* audio, std::function<void()> clickAction,
                  std::function<void(engine::AudioClip*)> descAction);
  // The voice press: the narration (after the click), the click, the button's pulse.
  void AutioClick();
  // The card, its icon and its "Introduction" child take the picture's height; without a picture
  // the card keeps the template's.
  void AdaptToSize();

  void Start() override;
  void OnDestroy() override;

  const PageListRow& row() const { return row_; }

 protected:
  explicit PageListItem(const PageListRow& row) : row_(row) {}

 private:
  const PageListRow& row_;
};

class PageListData : public engine::MonoBehaviour {
 public:
  engine::Ref<PageListControl> control;

  // Loads the page file, then everything the list needs, then builds the list.
  engine::Task ReadConfigPageMaker(PageListControl* c);

  const PageListRow& row() const { return row_; }

 protected:
  explicit PageListData(const PageListRow& row) : row_(row) {}

 private:
  void ParseTextAsset(engine::TextAsset* at);
  engine::Task LoadAsset(std::vector<PageMaker> configs);

  const PageListRow& row_;
};

class PageListControl : public engine::MonoBehaviour {
 public:
  static constexpr int kPoolSize = 6;

  std::string confogID = "g1_1";  // the chapter filter of the modules without a fixed one
  engine::Ref<engine::AudioClip> buttonClick;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> buttonClickSource;
  engine::Ref<engine::GameObject> item;
  engine::Vector3 itemLocalScale = engine::Vector3::one();
  engine::Ref<engine::GameObject> cognitiveTypeTitle;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::ui::Button> homeButton;
  std::map<std::string, engine::Ref<engine::GameObject>> fistTitles;
  std::vector<PageIntroduction> introductions;
  engine::Ref<PageListData> cognitiveChangeData;
  std::vector<engine::Ref<engine::GameObject>> itemPool;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Places a card per record of introductions (called by the loader once everything is loaded).
  void InitPanel();
  // The chapter filter entries must match.
  std::string Filter() const;

  const PageListRow& row() const { return row_; }

 protected:
  using AddLoader = PageListData* (*)(engine::GameObject&);
  PageListControl(const PageListRow& row, AddLoader addLoader) : row_(row), addLoader_(addLoader) {}

 private:
  void CheckCognitiveType(const std::string& type, const std::string& typeName);
  void PlayAudio(engine::AudioClip* audioClip);
  void ButtonClick();
  void ExitToHome();
  engine::AudioSource* MakeSource(const char* name);

  const PageListRow& row_;
  AddLoader addLoader_;
};

// The module's own types, as the scenes name them.
template <PageListModule M>
class PageListItemOf final : public PageListItem {
 public:
  PageListItemOf() : PageListItem(RowOf(M)) {}
  static void Reflect(engine::TypeBuilder<PageListItemOf>& t);
};

template <PageListModule M>
class PageListDataOf final : public PageListData {
 public:
  PageListDataOf() : PageListData(RowOf(M)) {}
  static void Reflect(engine::TypeBuilder<PageListDataOf>& t);
};

template <PageListModule M>
class PageListControlOf final : public PageListControl {
 public:
  PageListControlOf()
      : PageListControl(RowOf(M), [](engine::GameObject& go) -> PageListData* { return go.AddComponent<PageListDataOf<M>>(); }) {}
  static void Reflect(engine::TypeBuilder<PageListControlOf>& t);
};

}  // namespace globe::pagelist
