/*
 * KnowledgeBox links its items into a ring one frame after it starts, then brings item 0 to the
 * front. A button press goes from ButtonOperation to ShowPre or ShowNext, which changes index,
 * turns the ring and starts the picture cross-fade. Only when that fade completes does PlayAnim
 * swap the roles of the old and new items. An item's isHide decides what its Update does: turn the
 * label with the camera, or read the drag.
 */
#include "lessons/JudgeTheTerrain/JudgeTheTerrain.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"

namespace globe::judgetheterrain {

namespace {
// This is the time of one colour change. A blink is two of them, dark then light, so five blinks
// take 5 × 2 × 0.15 = 1.5 s.
constexpr float kBlinkSeconds = 0.15f;
constexpr int kBlinks = 5;
}  // namespace

// --- one item -------------------------------------------------------------------------------------

float Knowledge::WrapAngle(float angle) {
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 450 gives 90.
  float a = std::fmod(angle, 360.0f);
  if (a < 0) a += 360;
  // A tiny negative angle plus 360 can round to exactly 360 in float, so it is turned into 0 to
  // keep the result below 360.
  return a >= 360 ? 0 : a;
}

void Knowledge::Start() {
  if (engine::MeshRenderer* highlight = hightLightRender.get()) {
    engine::Material* material = highlight->material();  // the renderer's own copy
    // The tween's getter and setter hold this reference and test it, since the material may be
    // gone when they run.
    engine::Ref<engine::Material> m(material);
    auto colourTo = [m](engine::Color end) {
      return engine::Tweening::To([m] { return m ? m->color() : engine::Color(); },
                                  [m](engine::Color c) {
                                    if (m) m->SetColor(c);
                                  },
                                  end, kBlinkSeconds);
    };
    sequence = engine::Tweening::Sequence();
    for (int i = 0; i < kBlinks; ++i)
      sequence.Append(colourTo(engine::Color(0, 0, 0, 0.85f))).Append(colourTo(engine::Color(1, 1, 1, 0.85f)));
    // Without auto-kill the finished sequence stays usable, so PlayAnim can restart it each time
    // the item comes to the front. It is paused here so that it does not play before then.
    sequence.SetAutoKill(false).Pause();
  }
  if (transform()->childCount() > 0) {
    model = engine::Ref<engine::Transform>(transform()->GetChild(0));
    currentXRotation = WrapAngle(model->eulerAngles().x);
  }
  currotation = transform()->eulerAngles();
}

void Knowledge::OnDestroy() {
  // The sequence was set not to kill itself, so it has to be ended here with its item.
  if (sequence) sequence.Kill();
}

void Knowledge::PlayAnim(bool hide) {
  isHide = hide;
  if (!hide) {
    if (textTrans) TransformExtensionsFunctionCorvel::SetScale(textTrans.get(), 1);
    if (sequence) sequence.Restart();
    return;
  }
  if (textTrans) TransformExtensionsFunctionCorvel::SetScale(textTrans.get(), 0);
  if (sequence) {
    // Rewinding returns the highlight to its colour from before the blink, even when the blink is
    // cut off halfway.
    sequence.Rewind();
    sequence.Pause();
  }
  engine::DOLocalRotate(transform(), engine::Vector3(0, currotation.y, currotation.z), kTurnSeconds);
  if (model) engine::DOLocalRotate(model.get(), engine::Vector3(kBackTilt, 0, 0), kTurnSeconds);
  // The stored tilt takes its final value at once, while the model needs kTurnSeconds to get
  // there. Drags are measured from this value, so it must match where the turn ends.
  currentXRotation = kBackTilt;
}

void Knowledge::Update() {
  if (isHide) {
    if (engine::Camera* camera = engine::Camera::main(); camera && textTrans) {
      engine::Transform* eye = camera->transform();
      // The target is the label's own position plus the camera's forward, so the label lies
      // parallel to the view instead of pointing at the camera.
      textTrans->LookAt(textTrans->position() + eye->forward(), eye->up());
    }
    return;
  }
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    // Touch heights are divided by 10 at the start and during the move alike, so a finger turns
    // the model a tenth as far as a mouse over the same distance.
    if (touch.phase == engine::TouchPhase::Began) lastTouchY = touch.position.y / 10;
    else if (touch.phase == engine::TouchPhase::Moved) HandleRotation(touch.position.y / 10);
    // A frame with a touch ends here, so the mouse branch cannot apply a second step in it.
    return;
  }
  // Storing the height first makes the step 0 in the frame of the press; otherwise the model would
  // jump by the distance from the previous drag.
  if (engine::Input::GetMouseButtonDown(0)) lastTouchY = engine::Input::mousePosition().y;
  if (engine::Input::GetMouseButton(0)) HandleRotation(engine::Input::mousePosition().y);
}

// The step is in degrees. Moving by -10 at speed 100 with a frame of 0.02 s gives -20, so a tilt
// of 270 becomes 250.
void Knowledge::HandleRotation(float currentY) {
  const float step = (currentY - lastTouchY) * rotationSpeed * engine::Time::deltaTime();
  engine::Log::Info(engine::Format("{0}", step));
  const float candidate = WrapAngle(currentXRotation + step);
  // A step is not shortened to fit: at 185 a step of -10 would give 175, so the tilt stays at 185.
  if (candidate >= kMinTilt && candidate <= kBackTilt) {
    currentXRotation = candidate;
    // Multiplying on the left turns the model about the world's X axis, whatever its present
    // rotation.
    if (model) model->SetRotation(engine::Quaternion::AngleAxis(step, engine::Vector3::right()) * model->rotation());
  }
  // The height is stored even when the step was dropped, so a drag past the limit does not build
  // up and the model answers as soon as the pointer turns back.
  lastTouchY = currentY;
}

void Knowledge::Reflect(engine::TypeBuilder<Knowledge>& t) {
  t.Field("sprite", &Knowledge::sprite)
      .Field("textTrans", &Knowledge::textTrans)
      .Field("hightLightRender", &Knowledge::hightLightRender)
      .Field("rotationSpeed", &Knowledge::rotationSpeed)
      .Field("isHide", &Knowledge::isHide);
}

// --- the ring -------------------------------------------------------------------------------------

void KnowledgeBox::Start() { StartCoroutine(StartRing()); }

engine::Task KnowledgeBox::StartRing() {
  // The items set themselves up when they start, in the same frame as the ring: link them once
  // they all have.
  co_await engine::NextFrame();
  knows.clear();
  for (Knowledge* k : GetComponentsInChildren<Knowledge>(false)) knows.emplace_back(k);
  total = static_cast<int>(knows.size());
  // total stays 0 until the ring is linked, and ShowPre and ShowNext ignore presses while it is 0.
  if (total == 0) {
    engine::Log::Warning(engine::Format("{0}: a terrain ring without items", gameObject()->name()));
    co_return;
  }
  for (int k = 0; k < total; ++k) {
    // The "pre" neighbour is the one with the higher index. In a ring of five, item 0 gets item 1
    // as pre and item 4 as next; adding total keeps k - 1 from going negative.
    knows[k]->preKnowledge = knows[(k + 1) % total];
    knows[k]->nextKnowledge = knows[(k - 1 + total) % total];
    // The flag is set directly, not through PlayAnim(true), so no item starts a turning tween
    // here.
    knows[k]->isHide = true;
  }
  SetSprite(knows[0].get());
  knows[0]->PlayAnim(false);
}

void KnowledgeBox::SetSprite(Knowledge* know) {
  auto show = [](engine::ui::Image* image, engine::Sprite* sprite, std::optional<float> alpha) {
    if (!image) return;
    image->SetSprite(sprite);
    if (alpha) {
      engine::Color c = image->color();
      c.a = *alpha;
      image->SetColor(c);
    }
  };
  // The middle picture keeps its alpha, while the side pictures are made invisible until a
  // cross-fade uses them.
  show(center.get(), know->sprite.get(), std::nullopt);
  show(left.get(), know->preSprite(), 0.0f);
  show(right.get(), know->nextSprite(), 0.0f);
}

void KnowledgeBox::ShowPre() {
  // timeout is true while presses are accepted. The test for 0 also protects the modulo by total
  // in HandlePre and HandleNext.
  if (!timeout || total == 0) return;
  timeout = false;
  HandlePre();
  StartCoroutine(HandleThrottle());
}

void KnowledgeBox::ShowNext() {
  if (!timeout || total == 0) return;
  timeout = false;
  HandleNext();
  StartCoroutine(HandleThrottle());
}

engine::Task KnowledgeBox::HandleThrottle() {
  // The lock lasts as long as a transition because CrossFade takes the images' current positions
  // as their resting places; a press halfway through would pick up positions in motion.
  co_await engine::WaitForSecondsRealtime(throttleSeconds);
  timeout = true;
}

void KnowledgeBox::Turn() {
  // From index 4 to 0 the target goes from -288 to 0, and the shortest way is one more step of 72
  // degrees in the same direction.
  engine::DORotate(transform(), engine::Vector3(0, RingAngle(index), 0), Knowledge::kTurnSeconds);
}

void KnowledgeBox::HandlePre() {
  index = (index + 1) % total;
  Turn();
  PreAnim(knows[index].get());
}

void KnowledgeBox::HandleNext() {
  index = (index - 1 + total) % total;
  Turn();
  NextAnim(knows[index].get());
}

void KnowledgeBox::PreAnim(Knowledge* know) {
  if (!know || !left || !right || !center) return;
  // The index has just gone up by one, so the item leaving the front is the new item's
  // nextKnowledge. Its picture goes out to the right while the new one comes in from the left.
  CrossFade(know, right.get(), right->rectTransform()->anchoredPosition(), left->rectTransform()->anchoredPosition(),
            know->nextKnowledge.get());
}

void KnowledgeBox::NextAnim(Knowledge* know) {
  if (!know || !left || !right || !center) return;
  // This mirrors PreAnim: the index went down, so the leaving item is preKnowledge and the sides
  // are swapped.
  CrossFade(know, left.get(), left->rectTransform()->anchoredPosition(), right->rectTransform()->anchoredPosition(),
            know->preKnowledge.get());
}

void KnowledgeBox::CrossFade(Knowledge* know, engine::ui::Image* out, engine::Vector2 outRest, engine::Vector2 inStart,
                             Knowledge* leaving) {
  engine::RectTransform* c = center->rectTransform();
  engine::RectTransform* o = out->rectTransform();
  // The middle must be read before the centre image is moved to the side, as it is where that
  // image has to return.
  const engine::Vector2 middle = c->anchoredPosition();
  auto alpha = [](engine::ui::Image* image, float a) {
    engine::Color col = image->color();
    col.a = a;
    image->SetColor(col);
  };
  // The side image takes over the middle with the old picture at full size and alpha, so the
  // centre image can jump to the side unseen.
  o->SetAnchoredPosition(middle);
  o->SetSizeDelta({kBig, kBig});
  out->SetSprite(leaving ? leaving->sprite.get() : nullptr);
  alpha(out, 1);
  c->SetAnchoredPosition(inStart);
  c->SetSizeDelta({kSmall, kSmall});
  center->SetSprite(know->sprite.get());
  alpha(center.get(), 0);

  const float t = Knowledge::kTurnSeconds;
  engine::Ref<Knowledge> coming(know), going(leaving);
  // All six tweens are joined, so they run together. At the end the centre image is back in the
  // middle and the side image at its rest, ready for the next press.
  engine::Tweening::Sequence()
      .Join(engine::DOFade(center.get(), 1, t))
      .Join(engine::DOSizeDelta(c, {kBig, kBig}, t))
      .Join(engine::DOAnchorPos(c, middle, t))
      .Join(engine::DOSizeDelta(o, {kSmall, kSmall}, t))
      .Join(engine::DOAnchorPos(o, outRest, t))
      .Join(engine::DOFade(out, 0, t))
      .OnComplete([coming, going] {
        // The old item is sent back first. In a ring of one item both references are the same, and
        // this order leaves it in front.
        if (going) going->PlayAnim(true);
        if (coming) coming->PlayAnim(false);
      });
}

void KnowledgeBox::Reflect(engine::TypeBuilder<KnowledgeBox>& t) {
  t.Field("center", &KnowledgeBox::center)
      .Field("left", &KnowledgeBox::left)
      .Field("right", &KnowledgeBox::right)
      .Method("ShowPre", &KnowledgeBox::ShowPre)
      .Method("ShowNext", &KnowledgeBox::ShowNext);
}

// --- buttons and canvas ---------------------------------------------------------------------------

void ButtonOperation::BindClickListener(engine::ui::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

void ButtonOperation::Start() {
  engine::Ref<KnowledgeBox> box(engine::FindObjectOfType<KnowledgeBox>());
  // Without a ring in the scene the buttons are left unbound.
  if (!box) return;
  BindClickListener(rightButton.get(), [box] {
    // The listener can outlive the ring, so the reference is tested on each press.
    if (box) box->ShowNext();
  });
  BindClickListener(leftButton.get(), [box] {
    if (box) box->ShowPre();
  });
}

void ButtonOperation::Reflect(engine::TypeBuilder<ButtonOperation>& t) {
  t.Field("rightButton", &ButtonOperation::rightButton).Field("leftButton", &ButtonOperation::leftButton);
}

namespace {
constexpr knowledgepanel::KnowledgeModuleRow kRow = knowledgepanel::detail::Row(
    "JudgeTheTerrain", knowledgepanel::ListKind::ToggleOn, knowledgepanel::FirstSelection::None, false,
    knowledgepanel::HomeLookup::MainCanvas, knowledgepanel::BackgroundFit::None, 0, 0, knowledgepanel::FoldOffset::None,
    false, false, false, {});
}  // namespace

CanvasControl::CanvasControl() : knowledgepanel::CanvasControl(kRow) {}

void CanvasControl::Reflect(engine::TypeBuilder<CanvasControl>& t) {
  t.Field("mainCanvas",
          static_cast<engine::Ref<engine::CanvasGroup> CanvasControl::*>(&knowledgepanel::CanvasControl::mainCanvas));
}

}  // namespace globe::judgetheterrain

namespace globe {

void FixTextStyle::Start() {
  if (auto* label = GetComponent<engine::TextMesh>()) {
    // Going through Color32 rounds each channel to 8 bits before the label gets it. An object
    // without a TextMesh is left as it is.
    label->SetOutlineColor(static_cast<engine::Color>(engine::Color32(outlineColor)));
    label->SetOutlineWidth(outlineWidth);
  }
}

void FixTextStyle::Reflect(engine::TypeBuilder<FixTextStyle>& t) {
  t.Field("outlineColor", &FixTextStyle::outlineColor).Field("outlineWidth", &FixTextStyle::outlineWidth);
}

}  // namespace globe
