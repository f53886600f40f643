/*
 * Ties toggles, a sliding text panel and narration together. Start wires the buttons and toggles
 * to this component; a toggle change goes to ToggleSelected, which applies the matching entry and
 * may open the panel through handleAn. The arrow reaches the same handleAn through Popup, which
 * uses isAn to refuse presses until the slide's completion callback clears it. Start must run
 * before any slide, since it records the panel size and position that handleAn works from.
 */
#include "frame/lessonkit/DetailBtnControll.h"

#include "engine/core/Log.h"
#include "engine/platform/CameraPermission.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITweens.h"

namespace globe {

std::function<void()> DetailBtnControll::initializeAREngine;

void DetailBtnControll::Reflect(engine::TypeBuilder<DetailBtnControll>& t) {
  t.Field("details", &DetailBtnControll::details)
      .Field("text", &DetailBtnControll::text)
      .Field("audioBtn", &DetailBtnControll::audioBtn)
      .Field("Arrow", &DetailBtnControll::Arrow)
      .Field("popupPanel", &DetailBtnControll::popupPanel)
      .Field("isClosing", &DetailBtnControll::isClosing)
      .Field("isAn", &DetailBtnControll::isAn)
      .Field("isClick", &DetailBtnControll::isClick)
      .Field("audioSource", &DetailBtnControll::audioSource)
      .Field("ClickAudio", &DetailBtnControll::ClickAudio)
      .Field("animationDuration", &DetailBtnControll::animationDuration)
      .Field("moveDistance", &DetailBtnControll::moveDistance)
      .Field("originalPanelSizeDelta", &DetailBtnControll::originalPanelSizeDelta)
      .Field("originalY", &DetailBtnControll::originalY)
      .Field("click", &DetailBtnControll::click)
      .Method("Popup", &DetailBtnControll::Popup)
      .Method("handleAn", &DetailBtnControll::handleAn)
      .Method("OpenVR", &DetailBtnControll::OpenVR);
}

void DetailBtnControll::Start() {
  // The listeners below may outlive this component, so they capture this reference and test it
  // instead of holding a bare pointer.
  engine::Ref<DetailBtnControll> self(this);
  if (engine::RectTransform* panel = popupPanel.get()) {
    originalPanelSizeDelta = panel->sizeDelta();
    originalY = panel->anchoredPosition().y;
    if (auto* arrowButton = Arrow ? Arrow->GetComponent<engine::ui::Button>() : nullptr)
      arrowButton->onClick.AddListener([self] {
        if (self) self->Popup();
      });
    if (auto* replay = audioBtn ? audioBtn->GetComponent<engine::ui::Button>() : nullptr)
      replay->onClick.AddListener([self] {
        if (self && self->audioSource) self->audioSource->Play();
      });
  }
  if (ClickAudio) {
    // A source of its own lets the click sound on when ToggleSelected stops the narration.
    click = gameObject()->AddComponent<engine::AudioSource>();
    click->SetClip(ClickAudio.get());
  }
  for (engine::ui::Toggle* toggle : GetComponentsInChildren<engine::ui::Toggle>(false)) {
    toggle->onValueChanged.AddListener([self, t = engine::Ref<engine::ui::Toggle>(toggle)](bool isOn) {
      if (self && t) self->ToggleSelected(t.get(), isOn);
    });
  }
  // Comes after the listeners are bound and the panel's position is recorded, because selecting
  // can slide the panel at once.
  if (isClick && transform()->childCount() > 0) {
    if (auto* first = transform()->GetChild(0)->GetComponent<engine::ui::Toggle>()) {
      // When it was off, its change event has applied the entry already; applying it again
      // gives the same result.
      first->SetIsOn(true);
      ToggleSelected(first, true);
    }
  }
}

void DetailBtnControll::PlayClick() {
  if (click) click->Play();
}

void DetailBtnControll::ToggleSelected(engine::ui::Toggle* toggle, bool isOn) {
  if (!toggle) return;
  DetailContent* entry = nullptr;
  for (DetailContent& d : details) {
    // The first entry with a matching name wins, so a later entry with the same button name is
    // never reached.
    if (d.btn && d.btn->name() == toggle->name()) {
      entry = &d;
      break;
    }
  }
  if (!entry) return;
  if (isOn) {
    if (engine::Camera* cam = engine::Camera::main())
      cam->transform()->SetPositionAndRotation(entry->cameraPoint, engine::Quaternion::identity());
    PlayClick();
    // Stops even when the new entry has no text, so the previous entry's narration does not run on
    // over it.
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
    if (!entry->text.empty() && popupPanel) {
      if (text) text->SetText(entry->text);
      // Must precede handleAn(false), which starts playback and would otherwise play the previous
      // entry's clip.
      if (audioSource) audioSource->SetClip(entry->audioClip.get());
      handleAn(false);
    }
  }
  // Runs for both states. Switching off does nothing but hide these objects; camera, text and
  // panel stay as they are.
  for (auto& obj : entry->showObj)
    if (obj) obj->SetActive(isOn);
}

void DetailBtnControll::Popup() {
  // Placed before the guard, so a press that is ignored during a slide still clicks.
  PlayClick();
  if (isAn) return;
  isAn = true;
  isClosing = !isClosing;
  handleAn(isClosing);
}

void DetailBtnControll::handleAn(bool close) {
  engine::RectTransform* panel = popupPanel.get();
  if (!panel) {
    // With no panel there is no tween whose completion would clear the flag, and Popup would
    // refuse every later press.
    isAn = false;
    return;
  }
  float y = originalY;
  if (close) {
    // With a moveDistance of 100 and a panel 500 high, the target y is -400.
    y = moveDistance - originalPanelSizeDelta.y;
  } else if (audioSource) {
    audioSource->Play();
  }
  engine::Ref<DetailBtnControll> self(this);
  // The callback runs when the tween ends, by which time this component may be gone. Arrow and
  // flag change only then, so the arrow keeps its old direction during the slide.
  engine::DOAnchorPosY(panel, y, animationDuration).OnComplete([self, close] {
    if (!self) return;
    if (engine::RectTransform* arrow = self->Arrow.get()) {
      engine::Vector3 e = arrow->localEulerAngles();
      arrow->SetLocalEulerAngles(engine::Vector3(e.x, e.y, close ? 180.0f : 0.0f));
    }
    self->isAn = false;
  });
}

void DetailBtnControll::OpenVR() {
  engine::Log::Info("eee");
  if (!engine::CameraPermission::HasUserAuthorization()) {
    engine::Log::Error("未获取相机权限，请退出应用重新获取");
    return;
  }
  // The hook is empty until something installs it, and calling an empty std::function would throw.
  if (initializeAREngine) initializeAREngine();
  else engine::Log::Warning("DetailBtnControll: no AR engine in this build to initialise");
}

}  // namespace globe
