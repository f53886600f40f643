/*
 * Wires a topic panel's two buttons and moves the panel by relative tweens, with isExpand
 * recording at which end of the slide it rests. Start sets that record; OnClickArrow and Hide
 * change it, each time together with a matching Slide and arrow angle.
 */
#include "lessons/earthmotion/ExplainPanel.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"

namespace globe::earthmotion {

void ExplainPanel::Reflect(engine::TypeBuilder<ExplainPanel>& t) {
  t.Field("relativeDis", &ExplainPanel::relativeDis)
      .Field("audioId", &ExplainPanel::audioId)
      .Method("Show", &ExplainPanel::Show)
      .Method("Hide", &ExplainPanel::Hide)
      .Method("OnClickArrow", &ExplainPanel::OnClickArrow)
      .Method("OnClickSound", &ExplainPanel::OnClickSound);
}

void ExplainPanel::Start() {
  rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
  auto button = [this](const char* child) {
    engine::Transform* t = transform()->Find(child);
    return engine::Ref<engine::ui::Button>(t ? t->GetComponent<engine::ui::Button>() : nullptr);
  };
  arrow = button("arrow");
  sound = button("sound");
  engine::Ref<ExplainPanel> self(this);
  if (arrow) arrow->onClick.AddListener([self] { if (self) self->OnClickArrow(); });
  if (sound) sound->onClick.AddListener([self] { if (self) self->OnClickSound(); });
  isExpand = true;
}

// The argument is an offset, not a target: with outSign -1 and relativeDis 300 the panel goes out
// by -300 and back by +300, which cancel. Each call therefore has to go with a change of isExpand.
void ExplainPanel::Slide(float by) {
  if (row_.alongX) engine::DOLocalMoveX(transform(), by, 0.2f).SetRelative(true);
  else engine::DOLocalMoveY(transform(), by, 0.2f).SetRelative(true);
}

void ExplainPanel::Show() { gameObject()->SetActive(true); }

void ExplainPanel::Hide() {
  gameObject()->SetActive(false);
  // Only a panel that is out may slide back; for one in place the offset would push it past its
  // position.
  if (isExpand) return;
  Slide(-row_.outSign * relativeDis);
  if (arrow) arrow->transform()->SetLocalEulerAngles(engine::Vector3::zero());
  isExpand = true;
}

void ExplainPanel::OnClickArrow() {
  if (ExplainHost* h = Host()) h->PlayClickClip();
  if (isExpand) {
    Slide(row_.outSign * relativeDis);
    if (arrow) arrow->transform()->SetLocalEulerAngles({0, 0, 180});
  } else {
    Slide(-row_.outSign * relativeDis);
    if (arrow) arrow->transform()->SetLocalEulerAngles(engine::Vector3::zero());
  }
  isExpand = !isExpand;
}

void ExplainPanel::OnClickSound() {
  ExplainHost* h = Host();
  if (h) h->PlayClickClip();
  // Two yoyo loops shrink the button to 0.2 and return it, 0.1 seconds each way, so it ends at the
  // scale it began with.
  if (sound) engine::DOScale(sound->transform(), 0.2f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
  if (h) h->PlayExplainClip(audioId);
}

}  // namespace globe::earthmotion
