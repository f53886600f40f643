/*
 * Runs the model selection screen: a click on a list or primary button asks for confirmation, and
 * OK either selects the model at once or sends the user through the download screen first. Two
 * keys carry the state: selectedSku is the current model and toBeSelectedSKU the one awaiting
 * confirmation. Start loads the stored key, builds the list and then wires the buttons, in that
 * order. The source and the two events are static, so an opener can set them before the screen
 * exists and they outlive it.
 */
#include "ar/data/SkuSelectionUICorvel.h"

#include "ar/data/ARDataDownloaderUICorvel.h"
#include "ar/data/ARDataManagerCorvel.h"
#include "ar/data/detail/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/ConstantsCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"

namespace globe {

FromSourceCorvel SkuSelectionUICorvel::source = FromSourceCorvel::None;
engine::Event<> SkuSelectionUICorvel::OnClose;
engine::Event<> SkuSelectionUICorvel::OnCompleted;

// The statics survive a scene change, so the reset hook clears them; otherwise handlers from one
// run would still be called in the next.
void detail::RegisterSkuSelectionUIReset() {
  engine::RegisterProcessReset([] {
    SkuSelectionUICorvel::source = FromSourceCorvel::None;
    SkuSelectionUICorvel::OnClose.Clear();
    SkuSelectionUICorvel::OnCompleted.Clear();
  });
}

namespace {

// Listener keys: a list is initialised again without doubling its listeners.
constexpr uintptr_t kItemListener = 1;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// The mark is a child object found by name; a button without such a child is left as it is.
void Highlight(engine::ui::Button* button, bool on) {
  if (!button) return;
  if (engine::Transform* mark = button->transform()->Find(SkuSelectionUICorvel::kHighlightName))
    mark->gameObject()->SetActive(on);
}

}  // namespace

void SkuSelectionUICorvel::Reflect(engine::TypeBuilder<SkuSelectionUICorvel>& t) {
  t.Field("Close", &SkuSelectionUICorvel::Close)
      .Field("ConfirmDialog", &SkuSelectionUICorvel::ConfirmDialog)
      .Field("Ok", &SkuSelectionUICorvel::Ok)
      .Field("Cancel", &SkuSelectionUICorvel::Cancel)
      .Field("Back", &SkuSelectionUICorvel::Back)
      .Field("SelectEarthBtn", &SkuSelectionUICorvel::SelectEarthBtn)
      .Field("ItemContent", &SkuSelectionUICorvel::ItemContent)
      .Field("primaryButtons", &SkuSelectionUICorvel::primaryButtons)
      .Field("manualSelectionPanel", &SkuSelectionUICorvel::manualSelectionPanel)
      .Method("OnItemClick", &SkuSelectionUICorvel::OnItemClick)
      .Method("OnPrimaryButtonClick", &SkuSelectionUICorvel::OnPrimaryButtonClick)
      .Method("SetSelected", &SkuSelectionUICorvel::SetSelected)
      .Method("OnOkClick", &SkuSelectionUICorvel::OnOkClick)
      .Method("OnCancelClick", &SkuSelectionUICorvel::OnCancelClick)
      .Method("OnCloseClick", &SkuSelectionUICorvel::OnCloseClick)
      .Method("OnBackClick", &SkuSelectionUICorvel::OnBackClick)
      .Method("OnSelectSkuClick", &SkuSelectionUICorvel::OnSelectSkuClick);
}

void SkuSelectionUICorvel::ShowAdditive() { SceneListManagerCorvel::SceneToAdditive(kSceneName); }

void SkuSelectionUICorvel::DestoryUI() {
  // Searches inactive objects too, so a hidden screen is also removed. Without a screen it does
  // nothing.
  if (SkuSelectionUICorvel* screen = engine::FindObjectOfType<SkuSelectionUICorvel>(/*includeInactive=*/true))
    engine::Object::Destroy(screen->gameObject());
}

void SkuSelectionUICorvel::Start() {
  // Must come before InitList, which highlights the button of selectedSku.
  selectedSku = engine::PlayerPrefs::GetString(ConstantsCorvel::EARTHTYPE);
  InitList();
  RegisterEvents();
  // Off and on again: the canvas is laid out afresh with the list in place.
  if (auto* scaler = GetComponent<engine::ui::CanvasScaler>()) {
    scaler->SetEnabled(false);
    scaler->SetEnabled(true);
  }
}

void SkuSelectionUICorvel::InitList() {
  InitPrimaryButtons();
  // Cleared so that a second call does not list the buttons twice.
  items.clear();
  if (engine::Transform* content = ItemContent.get())
    for (engine::ui::Button* b : content->gameObject()->GetComponentsInChildren<engine::ui::Button>(/*includeInactive=*/true))
      items.emplace_back(b);
  // Comes last because it walks both items and primaryButtons, which must be ready for the
  // highlight to appear.
  SetSelected(selectedSku);
}

// The button's object name serves as the model key and is copied here, so renaming the object
// later does not change what a click selects. Removing the key first keeps one listener per
// button, even for a button that is in both lists.
void SkuSelectionUICorvel::AddItemListener(engine::ui::Button* button) {
  const engine::HandlerKey key{this, kItemListener};
  button->onClick.RemoveListener(key);
  button->onClick.AddListener(
      [self = engine::Ref<SkuSelectionUICorvel>(this), name = button->gameObject()->name()] {
        if (self) self->OnItemClick(name);
      },
      key);
}

// Primary buttons get their listeners here, while the list buttons get theirs in RegisterEvents.
void SkuSelectionUICorvel::InitPrimaryButtons() {
  for (const engine::Ref<engine::ui::Button>& ref : primaryButtons) {
    engine::ui::Button* b = ref.get();
    if (!b) continue;
    AddItemListener(b);
    Highlight(b, false);
  }
}

void SkuSelectionUICorvel::RegisterEvents() {
  if (auto* buttons = GetComponent<ButtonControllerCorvel>()) {
    engine::Ref<SkuSelectionUICorvel> self(this);
    // Wraps a member function as a handler that does nothing once the screen is gone, so the five
    // registrations below share one lifetime check.
    auto bind = [self](void (SkuSelectionUICorvel::*handler)(engine::GameObject*)) {
      return [self, handler](engine::GameObject* go) {
        if (SkuSelectionUICorvel* s = self.get()) (s->*handler)(go);
      };
    };
    buttons->RegisterListenEvent(Ok, bind(&SkuSelectionUICorvel::OnOkClick));
    buttons->RegisterListenEvent(Cancel, bind(&SkuSelectionUICorvel::OnCancelClick));
    buttons->RegisterListenEvent(Close, bind(&SkuSelectionUICorvel::OnCloseClick));
    buttons->RegisterListenEvent(Back, bind(&SkuSelectionUICorvel::OnBackClick));
    buttons->RegisterListenEvent(SelectEarthBtn, bind(&SkuSelectionUICorvel::OnSelectSkuClick));
  } else {
    engine::Log::Warning("SkuSelectionUICorvel: no ButtonControllerCorvel beside the screen", name());
  }
  // Outside the branch above, since these listeners sit on onClick and work without a
  // ButtonControllerCorvel.
  for (const engine::Ref<engine::ui::Button>& ref : items)
    if (engine::ui::Button* b = ref.get()) AddItemListener(b);
}

void SkuSelectionUICorvel::SetSelected(const std::string& key) {
  // Buttons are compared by short code while selectedSku keeps the key as given. With
  // "GlobeTarget02_OT" the button named "GTD" lights up and selectedSku stays "GlobeTarget02_OT".
  const std::string shown = ARDataManagerCorvel::TryFixName(key);
  for (const auto* list : {&items, &primaryButtons})
    for (const engine::Ref<engine::ui::Button>& ref : *list)
      if (engine::ui::Button* b = ref.get()) Highlight(b, b->gameObject()->name() == shown);
  selectedSku = key;
}

void SkuSelectionUICorvel::OnItemClick(const std::string& name) {
  // The current model needs no confirmation, so a click on it changes nothing.
  if (name == selectedSku) return;
  Show(ConfirmDialog, true);
  // Only remembered here; selectedSku and the highlight change after OK.
  toBeSelectedSKU = name;
}

void SkuSelectionUICorvel::OnPrimaryButtonClick(const std::string& name) { OnItemClick(name); }

// The event is copied and cleared before it runs, so a handler that triggers it again cannot run
// twice, and one that registers a new handler does not have it wiped afterwards.
void SkuSelectionUICorvel::RunOnce(engine::Event<>& action) {
  if (!action) return;
  engine::Event<> run = action;
  action.Clear();
  run();
}

void SkuSelectionUICorvel::OnOkClick(engine::GameObject* pressed) {
  (void)pressed;
  Show(ConfirmDialog, false);
  // A copy, because the callback below may run much later, when toBeSelectedSKU could already hold
  // another key.
  const std::string key = toBeSelectedSKU;
  // "GTD" has built-in data and goes straight to SetSelected; "KM120" without its stored files
  // takes the download branch.
  if (!ARDataManagerCorvel::IsBuiltInSKU(key) && !ARDataManagerCorvel::IsSkuDataExists(key)) {
    ARDataDownloaderUICorvel::ShowARDataDownloaderIfNeeds(
        source, key,
        [self = engine::Ref<SkuSelectionUICorvel>(this), key] {
          // The screen may be gone when the download is confirmed, so the highlight is updated
          // only if it still exists. OnCompleted is static and runs either way.
          if (SkuSelectionUICorvel* s = self.get()) s->SetSelected(key);
          RunOnce(OnCompleted);
        },
        false);
    // The preference is not written on this path; that is left to the download screen, which
    // decides by source.
    return;
  }
  SetSelected(key);
  // Written before OnCompleted runs, so its handlers can read the new key.
  engine::PlayerPrefs::SetString(ConstantsCorvel::EARTHTYPE, key);
  RunOnce(OnCompleted);
}

// selectedSku, the highlight and the stored preference stay as they were, since a click on a model
// has not changed them yet.
void SkuSelectionUICorvel::OnCancelClick(engine::GameObject* pressed) {
  (void)pressed;
  Show(ConfirmDialog, false);
  OnCompleted.Clear();
}

void SkuSelectionUICorvel::OnCloseClick(engine::GameObject* pressed) {
  (void)pressed;
  // Called directly rather than through RunOnce, so the handlers stay registered after the press.
  OnClose();
}

void SkuSelectionUICorvel::OnBackClick(engine::GameObject* pressed) {
  (void)pressed;
  Show(manualSelectionPanel, false);
}

void SkuSelectionUICorvel::OnSelectSkuClick(engine::GameObject* pressed) {
  (void)pressed;
  Show(manualSelectionPanel, true);
}

}  // namespace globe
