/*
 * Drives the six-button model panel from one table, kChoices, which ties each button to its
 * highlight and data-set name. A click on a model only changes earthValue and the highlight; the
 * preference is written when OK is pressed. RegisterEvent shows the stored choice first and then
 * wires the buttons. Back and OK go through the ButtonControllerCorvel, while the model buttons
 * use their own onClick.
 */
#include "ar/data/SelectEarthTypeScriptCorvel.h"

#include <utility>

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Codecs.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/ConstantsCorvel.h"

namespace globe {

using Self = SelectEarthTypeScriptCorvel;

// The entries are pointers to members, so one static table serves every panel and is applied to an
// instance with this->*. A new model button needs a row here, the array size in the header and its
// fields in Reflect.
const Self::Choice Self::kChoices[6] = {
    {&Self::btn_zhengqu, &Self::image_zhengqu, "GlobeTarget02_OT"},
    {&Self::btn_weixing, &Self::image_weixing, "GlobeTarget03_OT"},
    {&Self::btn_fanggu, &Self::image_fanggu, "GlobeTarget04_OT"},
    {&Self::btn_Pelvo, &Self::image_pelvo, "GlobeTarget08_OT"},
    {&Self::btn_ai, &Self::image_AI, "GlobeTarget07_OT"},
    {&Self::btn_vesko, &Self::image_vesko, "GlobeTarget05_OT"},
};

namespace {

// Listener key of the model buttons: a second RegisterEvent replaces, never doubles, them.
constexpr uintptr_t kChoiceListener = 1;

void ShowImage(const engine::Ref<engine::ui::Image>& image, bool on) {
  if (engine::ui::Image* i = image.get()) i->gameObject()->SetActive(on);
}

}  // namespace

void Self::Reflect(engine::TypeBuilder<Self>& t) {
  t.Field("btn_zhengqu", &Self::btn_zhengqu)
      .Field("btn_fanggu", &Self::btn_fanggu)
      .Field("btn_weixing", &Self::btn_weixing)
      .Field("btn_Pelvo", &Self::btn_Pelvo)
      .Field("btn_back", &Self::btn_back)
      .Field("btn_ai", &Self::btn_ai)
      .Field("btn_vesko", &Self::btn_vesko)
      .Field("image_zhengqu", &Self::image_zhengqu)
      .Field("image_fanggu", &Self::image_fanggu)
      .Field("image_weixing", &Self::image_weixing)
      .Field("image_pelvo", &Self::image_pelvo)
      .Field("image_AI", &Self::image_AI)
      .Field("image_vesko", &Self::image_vesko)
      .Field("btn_ok", &Self::btn_ok)
      .Method("ShowUIImage", &Self::ShowUIImage)
      .Method("SetToNoSelectionUIState", &Self::SetToNoSelectionUIState);
}

void Self::SetToNoSelectionUIState() {
  for (const Choice& c : kChoices) ShowImage(this->*c.image, false);
}

void Self::ShowUIImage() {
  const std::string stored = engine::PlayerPrefs::GetString(ConstantsCorvel::EARTHTYPE);
  // Highlights are cleared before the empty test, so a panel without a stored choice shows none.
  // In that case earthValue keeps its earlier value.
  SetToNoSelectionUIState();
  if (stored.empty()) return;
  for (const Choice& c : kChoices)
    if (stored == c.dataSet) ShowImage(this->*c.image, true);
  earthValue = stored;
}

void Self::RegisterEvent(std::function<void()> action, std::function<void()> btnback) {
  ShowUIImage();
  // Inactive objects are included so that a panel wired while still hidden finds its registry.
  auto* buttons = GetComponentInParent<ButtonControllerCorvel>(/*includeInactive=*/true);
  if (!buttons) return;
  // The handlers hold this Ref rather than a raw this, and check it on each click, because the
  // panel may be destroyed before they run.
  engine::Ref<Self> self(this);

  if (engine::ui::Button* back = btn_back.get()) {
    // The old handler is removed even when no btnback is given, so a hidden back button keeps no
    // earlier action.
    buttons->RemoveListenEvent(back->gameObject());
    if (btnback) {
      back->gameObject()->SetActive(true);
      buttons->RegisterListenEvent(engine::Ref<engine::GameObject>(back->gameObject()),
                                   [btnback = std::move(btnback)](engine::GameObject*) { btnback(); });
    } else {
      back->gameObject()->SetActive(false);
    }
  }

  for (const Choice& c : kChoices) {
    engine::ui::Button* b = (this->*c.button).get();
    if (!b) continue;
    // The key combines this panel with a fixed number, so removal takes off this panel's own
    // listener and leaves others on the button alone.
    const engine::HandlerKey key{this, kChoiceListener};
    b->onClick.RemoveListener(key);
    b->onClick.AddListener(
        [self, c] {
          Self* s = self.get();
          if (!s) return;
          s->earthValue = c.dataSet;
          s->SetToNoSelectionUIState();
          ShowImage(s->*c.image, true);
        },
        key);
  }

  if (engine::ui::Button* ok = btn_ok.get()) {
    buttons->RemoveListenEvent(ok->gameObject());
    buttons->RegisterListenEvent(engine::Ref<engine::GameObject>(ok->gameObject()),
                                 [self, action = std::move(action)](engine::GameObject*) {
                                   Self* s = self.get();
                                   // earthValue is read at the click, not at registration, so the
                                   // latest choice counts. It may also be the value taken from the
                                   // preference, which makes OK work without a new click.
                                   if (!s || s->earthValue.empty()) return;
                                   // Stored before action runs, so action already reads the new
                                   // key from the preferences.
                                   engine::PlayerPrefs::SetString(ConstantsCorvel::EARTHTYPE, s->earthValue);
                                   if (action) action();
                                 });
  }
}

}  // namespace globe
