/*
 * Connects the group buttons, the loaded group list and the detail panel of the lesson. Selecting
 * a button marks it, paints its textures and shows or hides the detail button according to the
 * shared map, which ItemCanvasControl fills when the list arrives. Pressing the detail button
 * looks the selected code up in that map and raises openDetail, to which both the canvas control
 * and the panel react; closeDetail hides the panel again. Button presses act only in the follow-up
 * of the click sound, so their handlers hold Refs and check them before use.
 */
#include "lessons/EthnicityTraitsAndDistribution/EthnicityLesson.h"

#include <utility>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "lessons/base/ContentKeys.h"

namespace globe::ethnicity {

namespace {
constexpr const char* kListGroup = "EthnicityTraitsAndDistributionConfig/";
constexpr const char* kTextures = "EthnicityTraitsAndDistributionModel/RenZhong/";
constexpr const char* kAreaPath = "Earth002/ethnicityArea";
// Tags that pair each += with its -=. Two classes below use kOpenTag on the same event without
// clashing, because the key also contains the owner.
constexpr uintptr_t kPlainARTag = 21;
constexpr uintptr_t kOpenTag = 22;
constexpr uintptr_t kCloseTag = 23;

// Asked for at each call, so the group follows the active scene: a scene named "Demo" gives
// "DemoAudio/".
std::string AudioGroup() { return engine::SceneManager::GetActiveScene().name() + "Audio/"; }
}  // namespace

// --- EventDelegation ----------------------------------------------------------------------------

std::map<std::string, Ethnicity>& EventDelegation::pointItemDict() {
  // Created on the first call and shared by all users from then on. Until the list has loaded it
  // is empty, and lookups simply find nothing.
  static std::map<std::string, Ethnicity> dict;
  return dict;
}
engine::Event<Ethnicity, engine::Ref<engine::Sprite>>& EventDelegation::openDetail() {
  static engine::Event<Ethnicity, engine::Ref<engine::Sprite>> e;
  return e;
}
engine::Event<>& EventDelegation::closeDetail() {
  static engine::Event<> e;
  return e;
}
void EventDelegation::HandleOpenDetail(const Ethnicity& record, engine::Sprite* sprite) {
  openDetail()(record, engine::Ref<engine::Sprite>(sprite));
}
void EventDelegation::HandleCloseDetail() { closeDetail()(); }
void EventDelegation::Reset() {
  // Cleared in place, so references to the map and the events stay valid. Objects that are still
  // enabled lose their subscriptions too and hear nothing until they subscribe again.
  pointItemDict().clear();
  openDetail().Clear();
  closeDetail().Clear();
}

void PlayClickAudio(std::function<void()> done) {
  // The audio service keeps one follow-up per clip: a second press within the click's length
  // restarts the click and only that press acts.
  AudioManagerCorvel::PlayAudioClipInAssetBunle(AudioGroup(), "click.mp3", std::move(done));
}

// --- EthnicityButtonMeta ------------------------------------------------------------------------

void EthnicityButtonMeta::Reflect(engine::TypeBuilder<EthnicityButtonMeta>& t) {
  t.Field("detailCode", &EthnicityButtonMeta::detailCode)
      .Field("detailSprite", &EthnicityButtonMeta::detailSprite)
      .Method("HandleClick", &EthnicityButtonMeta::HandleClick);
}

void EthnicityButtonMeta::HandleClick() {
  // The loop covers this button as well as its siblings, so its own mark must be switched on
  // afterwards. Children without an EthnicityButtonMeta are left alone.
  if (engine::Transform* parent = transform()->parent())
    for (int i = 0; i < parent->childCount(); ++i)
      if (parent->GetChild(i)->GetComponent<EthnicityButtonMeta>())
        if (engine::Transform* mark = parent->GetChild(i)->Find("Select_Image")) mark->gameObject()->SetActive(false);
  if (engine::Transform* mark = transform()->Find("Select_Image")) mark->gameObject()->SetActive(true);
  // The marks above change even when no canvas is found; painting and the detail button need one.
  ItemBtnCanvas* canvas = engine::FindObjectOfType<ItemBtnCanvas>();
  if (!canvas) return;
  // One painter for the lesson, so the latest group's textures win over any earlier load.
  const std::string folder = std::string(kTextures) + detailCode + "/";
  // The area mesh is looked up inside the callback, so the painter gets the mesh that exists when
  // it asks rather than one remembered from the press.
  canvas->painter().Paint(canvas, folder + "earthN.png", folder + "earthS.png", [] { return ItemBtnCanvas::EthnicityArea(); });
  // A code missing from the map gives alpha 0, which also covers a selection made before the list
  // has arrived.
  arframe::CanvasControl::SetAlpha(canvas->centerBottom.get(), EventDelegation::pointItemDict().count(detailCode) ? 1.0f : 0.0f);
}

// --- ItemBtnCanvas ------------------------------------------------------------------------------

void ItemBtnCanvas::Reflect(engine::TypeBuilder<ItemBtnCanvas>& t) {
  t.Field("rightTop", &ItemBtnCanvas::rightTop)
      .Field("centerBottom", &ItemBtnCanvas::centerBottom)
      .Method("ShowEventBtnCanvas", &ItemBtnCanvas::ShowEventBtnCanvas);
}

std::vector<engine::ui::Button*> ItemBtnCanvas::GroupButtons() const {
  // The empty result lets Awake bind nothing and ShowEventBtnCanvas return early.
  if (!rightTop) return {};
  return rightTop->GetComponentsInChildren<engine::ui::Button>(false);
}

engine::MeshRenderer* ItemBtnCanvas::EthnicityArea() {
  // Resolved anew on each call, since the model content belongs to the hub; any missing step ends
  // in null.
  LumavoModelTrackableHandler* hub = arframe::SceneHub();
  engine::GameObject* content = hub ? hub->ModelContent() : nullptr;
  engine::Transform* area = content ? content->transform()->Find(kAreaPath) : nullptr;
  return area ? area->GetComponent<engine::MeshRenderer>() : nullptr;
}

void ItemBtnCanvas::Awake() {
  // The listeners run long after Awake, and their follow-ups later still, so they keep Refs to the
  // canvas and the button instead of raw pointers.
  engine::Ref<ItemBtnCanvas> self(this);
  for (engine::ui::Button* button : GroupButtons()) {
    engine::Ref<engine::ui::Button> b(button);
    BindClickListener(button, [self, b] {
      PlayClickAudio([self, b] {
        if (!self || !b) return;
        // Remembered before HandleClick because the detail button reads it later. A button without
        // the component clears the selection, and the detail button then does nothing.
        self->ethnicityButtonMeta = b->GetComponent<EthnicityButtonMeta>();
        if (self->ethnicityButtonMeta) self->ethnicityButtonMeta->HandleClick();
      });
    });
  }
  if (centerBottom) {
    // Inactive buttons are included here, unlike for the groups, so a detail button that starts
    // deactivated is still bound. Only the first one found gets the listener.
    std::vector<engine::ui::Button*> below = centerBottom->GetComponentsInChildren<engine::ui::Button>(true);
    if (!below.empty())
      BindClickListener(below.front(), [self] {
        PlayClickAudio([self] {
          if (self) self->HandleDetailClick();
        });
      });
  }
  BtnCanvas::Awake();  // the mode mask
}

void ItemBtnCanvas::OnEnable() {
  // The event is chosen by Row(), which the ItemBtnCanvasOf template supplies, so the canvas hears
  // only the event of its own row.
  arframe::EventDelegation::plainAR(Row()) += engine::OwnedBy<>(this, kPlainARTag, [this] { HandlePlainAR(); });
}

void ItemBtnCanvas::OnDisable() { arframe::EventDelegation::plainAR(Row()) -= engine::HandlerKey{this, kPlainARTag}; }

void ItemBtnCanvas::HandlePlainAR() {
  // Calls the selection directly, without PlayClickAudio, so the first group is chosen at once and
  // in silence.
  ShowEventBtnCanvas();
  if (LumavoModelTrackableHandler* hub = arframe::SceneHub()) hub->SetToLostMode();
}

void ItemBtnCanvas::ShowEventBtnCanvas() {
  std::vector<engine::ui::Button*> buttons = GroupButtons();
  // With no active group button the earlier selection stays as it was.
  if (buttons.empty()) return;
  ethnicityButtonMeta = buttons.front()->GetComponent<EthnicityButtonMeta>();
  if (ethnicityButtonMeta) ethnicityButtonMeta->HandleClick();
}

void ItemBtnCanvas::HandleDetailClick() {
  if (!ethnicityButtonMeta) return;
  auto& dict = EventDelegation::pointItemDict();
  auto it = dict.find(ethnicityButtonMeta->detailCode);
  // The button's visibility is only an alpha, so the code is checked again here before anything
  // opens.
  if (it == dict.end()) return;
  EventDelegation::HandleOpenDetail(it->second, ethnicityButtonMeta->detailSprite.get());
}

// --- ItemCanvasControl --------------------------------------------------------------------------

void ItemCanvasControl::Awake() {
  // The list arrives through a coroutine, so Awake goes on before the map is filled. The callback
  // captures nothing of this object and writes only to the shared map.
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<EthnicitySetLumavo>(
      kListGroup, "data.xml", [](const std::optional<EthnicitySetLumavo>& set) {
        // Filled aside and then moved in whole, so entries of an earlier list never mix with the
        // new ones. Without a set the map becomes empty, and of two records with the same Code
        // emplace keeps the first.
        std::map<std::string, Ethnicity> dict;
        if (set)
          for (const Ethnicity& e : set->EthnicityItems) dict.emplace(e.Code, e);
        EventDelegation::pointItemDict() = std::move(dict);
      }));
  CanvasControl::Awake();  // mainCanvas, the start alphas, the home button
}

void ItemCanvasControl::OnEnable() {
  // The base class is called in both OnEnable and OnDisable, so that its own work stays paired
  // with the subscriptions added here.
  CanvasControl::OnEnable();
  // The record and sprite are ignored here: this handler only reveals the panel, while
  // DetailCanvas fills it from the same event.
  EventDelegation::openDetail() += engine::OwnedBy<Ethnicity, engine::Ref<engine::Sprite>>(
      this, kOpenTag, [this](Ethnicity, engine::Ref<engine::Sprite>) { SetAlpha(detailCanvas.get(), 1); });
  EventDelegation::closeDetail() += engine::OwnedBy<>(this, kCloseTag, [this] { SetAlpha(detailCanvas.get(), 0); });
}

void ItemCanvasControl::OnDisable() {
  CanvasControl::OnDisable();
  EventDelegation::openDetail() -= engine::HandlerKey{this, kOpenTag};
  EventDelegation::closeDetail() -= engine::HandlerKey{this, kCloseTag};
}

// --- DetailCanvas -------------------------------------------------------------------------------

void DetailCanvas::Reflect(engine::TypeBuilder<DetailCanvas>& t) {
  t.Field("closeBtn", &DetailCanvas::closeBtn)
      .Field("voiceBtn", &DetailCanvas::voiceBtn)
      .Field("image", &DetailCanvas::image)
      .Field("title", &DetailCanvas::title)
      .Field("introText", &DetailCanvas::introText)
      .Method("HandlePlayAudio", &DetailCanvas::HandlePlayAudio);
}

void DetailCanvas::Awake() {
  if (closeBtn)
    closeBtn->onClick.AddListener([] {
      PlayClickAudio([] {
        AudioManagerCorvel::StopAllClips();
        EventDelegation::HandleCloseDetail();
      });
    });
  engine::Ref<DetailCanvas> self(this);
  if (voiceBtn)
    voiceBtn->onClick.AddListener([self] {
      PlayClickAudio([self] {
        // The clips stop even if the panel has gone by the time the click ends; only the replay
        // depends on it.
        AudioManagerCorvel::StopAllClips();
        if (self) self->HandlePlayAudio();
      });
    });
}

void DetailCanvas::OnEnable() {
  EventDelegation::openDetail() += engine::OwnedBy<Ethnicity, engine::Ref<engine::Sprite>>(
      this, kOpenTag, [this](Ethnicity record, engine::Ref<engine::Sprite> sprite) { HandleOpenDetail(record, sprite.get()); });
}

void DetailCanvas::OnDisable() { EventDelegation::openDetail() -= engine::HandlerKey{this, kOpenTag}; }

void DetailCanvas::HandleOpenDetail(const Ethnicity& record, engine::Sprite* sprite) {
  // Kept as a copy so that the voice button can replay the narration later, even after the map is
  // replaced. It must be set before HandlePlayAudio, which reads it.
  ethnicity = record;
  if (title) title->SetText(record.Title);
  if (introText) introText->SetText(record.Introduce);
  // Set even when the sprite is null, so the previous group's picture is not left beside the new
  // text.
  if (image) image->SetSprite(sprite);
  HandlePlayAudio();
}

void DetailCanvas::HandlePlayAudio() {
  // Stopping comes before the checks, so a record whose narration is refused still silences the
  // one before it.
  AudioManagerCorvel::StopAllClips();
  // Empty until a first record is opened, when there is nothing to narrate.
  if (!ethnicity) return;
  // The ID comes from the list's XML and becomes part of a clip name, hence the check: an accepted
  // ID "a01" plays "a01.ogg".
  if (!IsSimpleName(ethnicity->ID)) {
    engine::Log::Warning("Ethnicity '" + ethnicity->Code + "': narration name '" + ethnicity->ID +
                         "' is not a simple name; nothing is played");
    return;
  }
  AudioManagerCorvel::PlayAudioClipInAssetBunle(AudioGroup(), ethnicity->ID + ".ogg");
}

}  // namespace globe::ethnicity
