/*
 * Fills a scroll list with cards from a page file and plays their sounds. PageListControl::Start
 * hands the controller to the loader, which pushes finished records into the controller's
 * introductions and then calls InitPanel to turn each record into a card. Presses travel the other
 * way: a card knows only the two callbacks it was given, while the controller owns both audio
 * sources. Loads span frames, so code that resumes after them tests its Refs first. The last part
 * binds the shared members to each module's own types.
 */
#include "lessons/pagelist/PageList.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"

namespace globe::pagelist {

namespace {
// Listener keys of the buttons this family binds.
constexpr uintptr_t kHomeKey = 1;
// Together with the owner's address the key names one subscription, so OnDestroy can remove that
// listener without keeping the lambda.
constexpr uintptr_t kVoiceKey = 2;

engine::RectTransform* RectOf(engine::Component* c) { return c ? engine::RectTransform::From(c->transform()) : nullptr; }
}  // namespace

// --- card ----------------------------------------------------------------------------------------

void PageListItem::OnInitData(const std::string& titleName, const std::string& descriptionText, engine::Sprite* sprite,
                              engine::AudioClip* audio, std::function<void()> clickAction,
                              std::function<void(engine::AudioClip*)> descAction) {
  if (icon) icon->SetSprite(sprite);
  if (title) title->SetText(titleName);
  if (description) description->SetText(descriptionText);
  audioClip = engine::Ref<engine::AudioClip>(audio);
  playButtonClick = std::move(clickAction);
  playDescription = std::move(descAction);
  if (row_.cardFit) AdaptToSize();
}

// The height comes from the icon's sprite, so OnInitData must have set the picture first. Example:
// a sprite 300 high makes the card, its icon and its introduction 300 high and moves the last two
// to y = -150, leaving x alone.
void PageListItem::AdaptToSize() {
  engine::Sprite* sprite = icon ? icon->sprite() : nullptr;
  // Without a picture there is no height to fit to: the card stays as the template made it.
  if (!sprite) return;
  const float h = sprite->rect().height;
  if (engine::RectTransform* card = engine::RectTransform::From(transform()))
    card->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
  engine::RectTransform* introduction = engine::RectTransform::From(transform()->Find("Introduction"));
  for (engine::RectTransform* r : {RectOf(icon.get()), introduction}) {
    if (!r) continue;
    r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
    r->SetAnchoredPosition(engine::Vector2(r->anchoredPosition().x, -h / 2));
  }
}

void PageListItem::Start() {
  if (!audioButton) return;
  engine::Ref<PageListItem> self(this);
  // The press is bound to the method and not to the callbacks themselves, so OnInitData may set or
  // replace those later.
  audioButton->onClick.AddListener(
      [self] {
        if (self) self->AutioClick();
      },
      engine::HandlerKey{this, kVoiceKey});
}

void PageListItem::OnDestroy() {
  if (audioButton) audioButton->onClick.RemoveListener(engine::HandlerKey{this, kVoiceKey});
}

void PageListItem::AutioClick() {
  if (!audioButton) return;
  // Narration and click play on separate sources, so starting both here cuts neither off: the
  // narration is queued with a delay and the click sounds now.
  if (playDescription) playDescription(audioClip.get());
  if (playButtonClick) playButtonClick();
  engine::Ref<engine::ui::Button> button = audioButton;
  // Shrinks to 0.2 in 0.2 s and returns to 1.0 in 0.1 s, 0.3 s in all. The second step runs after
  // this method has returned, so the button is held by its own Ref and tested again.
  engine::DOScale(button->transform(), 0.2f, 0.2f)
      .SetEase(engine::Ease::OutCirc)
      .OnComplete([button] {
        if (button) engine::DOScale(button->transform(), 1.0f, 0.1f).SetEase(engine::Ease::OutExpo);
      });
}

// --- loader --------------------------------------------------------------------------------------

engine::Task PageListData::ReadConfigPageMaker(PageListControl* c) {
  // Set before the load starts, because LoadAsset reads control for the filter and for the list to
  // fill.
  control = engine::Ref<PageListControl>(c);
  engine::Ref<PageListData> self(this);
  engine::Task load = Util::LoadFileFromAddress<engine::TextAsset>(row_.pageFile, [self](engine::TextAsset* at) {
    if (self) self->ParseTextAsset(at);
  });
  co_await std::move(load);
}

void PageListData::ParseTextAsset(engine::TextAsset* at) {
  if (!at) return;
  std::vector<PageMaker> configs;
  try {
    configs = Util::ReadFromXML<PageMakerSet>(at->text()).Entries();
  } catch (const std::exception& e) {
    // A broken page file is an empty list: the lesson still opens, clicks and goes home.
    engine::Log::Warning(std::string(row_.pageFile) + ": " + e.what());
  }
  // The entries move into the coroutine's own parameter, since a reference to this local would
  // dangle after the first wait. After a parse error the vector is empty, and LoadAsset still
  // loads the click clip and calls InitPanel with no records.
  StartCoroutine(LoadAsset(std::move(configs)));
}

engine::Task PageListData::LoadAsset(std::vector<PageMaker> configs) {
  engine::Ref<PageListControl> owner = control;
  if (!owner) co_return;
  const std::string filter = owner->Filter();
  for (const PageMaker& config : configs) {
    // An exact match: the filter "1_1" takes an entry with ID "1_1" and passes over "1_10".
    if (config.ID != filter) continue;
    // Shared by this loop and both load callbacks, so the record stays alive however late a
    // callback runs.
    auto record = std::make_shared<PageIntroduction>();
    record->firstTitle = config.FirstTitle;
    record->secondTitle = config.SecondTitle;
    record->description = config.Describe;
    engine::Task picture = Util::LoadFileFromAddress<engine::Texture2D>(
        std::string(row_.pictureFolder) + config.AssetName + ".png", [record](engine::Texture2D* texture) {
          const engine::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
          record->icon = engine::Ref<engine::Sprite>(engine::Sprite::Create(texture, whole, engine::Vector2(0, 0)));
        });
    co_await std::move(picture);
    engine::Task narration = Util::LoadFileFromAddress<engine::AudioClip>(
        std::string(row_.voiceFolder) + config.VoiceName + ".ogg",
        [record](engine::AudioClip* clip) { record->clip = engine::Ref<engine::AudioClip>(clip); });
    co_await std::move(narration);
    // The controller may have been destroyed during the waits. Adding the record only after both
    // loads have ended keeps the file's order, and InitPanel never sees a record that is still
    // loading.
    if (!owner) co_return;
    owner->introductions.push_back(*record);
  }
  engine::Task click = Util::LoadFileFromAddress<engine::AudioClip>(row_.clickClip, [owner](engine::AudioClip* clip) {
    if (!owner) return;
    owner->buttonClick = engine::Ref<engine::AudioClip>(clip);
    if (owner->buttonClickSource) owner->buttonClickSource->SetClip(clip);
  });
  co_await std::move(click);
  if (owner) owner->InitPanel();
}

// --- controller ----------------------------------------------------------------------------------

std::string PageListControl::Filter() const { return row_.fixedFilter ? std::string(row_.fixedFilter) : confogID; }

// Start needs the loader added here. The template's scale is saved because InitPanel gives it back
// to each card after moving it under content.
void PageListControl::Awake() {
  if (scrollRect) content = scrollRect->content;
  if (item) {
    itemLocalScale = item->transform()->localScale();
    // The copies wait beside the template, in its state, until the list uses them.
    for (int i = 0; i < kPoolSize; ++i)
      itemPool.emplace_back(engine::Instantiate(item.get(), item->transform()->parent()));
  }
  // addLoader_ is a plain function supplied by the module's derived class, so this shared base can
  // add the loader under the module's own type.
  cognitiveChangeData = engine::Ref<PageListData>(addLoader_(*gameObject()));
}

engine::AudioSource* PageListControl::MakeSource(const char* name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(transform(), false);
  go->transform()->SetAsLastSibling();
  engine::AudioSource* source = go->AddComponent<engine::AudioSource>();
  source->SetLoop(false);
  source->SetPlayOnAwake(false);
  source->SetVolume(1);
  return source;
}

void PageListControl::Start() {
  if (cognitiveChangeData) cognitiveChangeData->StartCoroutine(cognitiveChangeData->ReadConfigPageMaker(this));
  audioSource = engine::Ref<engine::AudioSource>(MakeSource("AudioSource"));
  buttonClickSource = engine::Ref<engine::AudioSource>(MakeSource("ButtonClickSource"));
  if (homeButton) {
    engine::Ref<PageListControl> self(this);
    homeButton->onClick.AddListener(
        [self] {
          if (self) self->ExitToHome();
        },
        engine::HandlerKey{this, kHomeKey});
  }
}

void PageListControl::OnDestroy() {
  if (homeButton) homeButton->onClick.RemoveListener(engine::HandlerKey{this, kHomeKey});
}

// Uses up the pool first and then instantiates: 8 records take the 6 pooled copies and 2 new ones.
// introductions is read and not emptied, so a second call would place its records again.
void PageListControl::InitPanel() {
  engine::Ref<PageListControl> self(this);
  for (const PageIntroduction& record : introductions) {
    engine::GameObject* card = nullptr;
    while (!card && !itemPool.empty()) {
      card = itemPool.front().get();
      itemPool.erase(itemPool.begin());
    }
    if (!card && item) card = engine::Instantiate(item.get(), item->transform()->parent());
    if (!card) return;
    // Must come before the card is attached: header and card both go in as last sibling, so the
    // order of the calls is the order in the list.
    if (row_.groupHeaders) CheckCognitiveType(record.firstTitle, record.firstTitle);
    card->SetActive(true);
    card->transform()->SetParent(content.get(), false);
    card->transform()->SetAsLastSibling();
    if (PageListItem* view = card->GetComponent<PageListItem>())
      view->OnInitData(
          record.secondTitle, record.description, record.icon.get(), record.clip.get(),
          [self] {
            if (self) self->ButtonClick();
          },
          [self](engine::AudioClip* clip) {
            if (self) self->PlayAudio(clip);
          });
    card->transform()->SetLocalScale(itemLocalScale);
  }
}

// fistTitles remembers which groups have a header. Titles A, A, B give two headers; with A, B, A
// the third card gets no header and lands below B's card, since cards are appended.
void PageListControl::CheckCognitiveType(const std::string& type, const std::string& typeName) {
  if (fistTitles.count(type) || !cognitiveTypeTitle) return;
  engine::GameObject* header = engine::Instantiate(cognitiveTypeTitle.get());
  header->SetActive(true);
  header->SetName(type);
  header->transform()->SetParent(content.get(), false);
  header->transform()->SetAsLastSibling();
  header->transform()->SetLocalScale(cognitiveTypeTitle->transform()->localScale());
  if (engine::ui::Text* text = header->GetComponentInChildren<engine::ui::Text>(true)) text->SetText(typeName);
  fistTitles[type] = engine::Ref<engine::GameObject>(header);
}

void PageListControl::PlayAudio(engine::AudioClip* audioClip) {
  if (!audioSource) return;
  audioSource->SetClip(audioClip);
  // The narration follows the click; with no click clip there is nothing to wait for.
  audioSource->PlayDelayed(buttonClick ? buttonClick->length() : 0.0f);
}

void PageListControl::ButtonClick() {
  if (buttonClickSource) buttonClickSource->Play();  // a playing click restarts
}

void PageListControl::ExitToHome() {
  if (buttonClickSource) buttonClickSource->Play();
  engine::SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER);
}

// --- per-module reflection -------------------------------------------------------------------------

namespace {
// A pointer to an inherited member has the base class's type even when it is named through T, so
// it is converted before the builder for T takes it.
template <class T, class M, class B>
void F(engine::TypeBuilder<T>& t, const char* name, M B::*member) {
  t.Field(name, static_cast<M T::*>(member));
}
}  // namespace

template <PageListModule M>
void PageListItemOf<M>::Reflect(engine::TypeBuilder<PageListItemOf>& t) {
  using I = PageListItem;
  F(t, "icon", &I::icon);
  F(t, "audioButton", &I::audioButton);
  F(t, "title", &I::title);
  F(t, "description", &I::description);
  F(t, "audioClip", &I::audioClip);
  t.Method("AutioClick", static_cast<void (PageListItemOf::*)()>(&I::AutioClick));
  if (RowOf(M).cardFit) t.Method("AdaptToSize", static_cast<void (PageListItemOf::*)()>(&I::AdaptToSize));
}

template <PageListModule M>
void PageListDataOf<M>::Reflect(engine::TypeBuilder<PageListDataOf>& t) {
  F(t, "control", &PageListData::control);
}

template <PageListModule M>
void PageListControlOf<M>::Reflect(engine::TypeBuilder<PageListControlOf>& t) {
  using C = PageListControl;
  // Exposed only where the row has no fixed filter: CognitiveChange filters by "1_1" whatever
  // confogID holds.
  if (!RowOf(M).fixedFilter) F(t, "confogID", &C::confogID);
  F(t, "buttonClick", &C::buttonClick);
  F(t, "audioSource", &C::audioSource);
  F(t, "buttonClickSource", &C::buttonClickSource);
  F(t, "item", &C::item);
  F(t, "itemLocalScale", &C::itemLocalScale);
  if (RowOf(M).groupHeaders) F(t, "cognitiveTypeTitle", &C::cognitiveTypeTitle);
  F(t, "scrollRect", &C::scrollRect);
  F(t, "content", &C::content);
  F(t, "homeButton", &C::homeButton);
  F(t, "cognitiveChangeData", &C::cognitiveChangeData);
  t.Method("InitPanel", static_cast<void (PageListControlOf::*)()>(&C::InitPanel));
}

// The Reflect bodies live here and not in the header, so each module's three types must be
// instantiated here for other sources to link against them. A new enumerator needs three more
// lines as well as its table row.
template class PageListItemOf<PageListModule::CognitiveChange>;
template class PageListItemOf<PageListModule::CommonCelestialBodies>;
template class PageListDataOf<PageListModule::CognitiveChange>;
template class PageListDataOf<PageListModule::CommonCelestialBodies>;
template class PageListControlOf<PageListModule::CognitiveChange>;
template class PageListControlOf<PageListModule::CommonCelestialBodies>;

}  // namespace globe::pagelist
